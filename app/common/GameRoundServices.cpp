/*
 * Turns the round's requests into calls on the feature managers for collections, the chest limit,
 * daily missions, tournaments, rewarded videos and tutorials. Most methods look the manager up
 * through Instance() at the moment of the call and keep no pointer, so a manager may appear or go
 * between calls. Without one, queries give an empty, zero or negative answer and commands do
 * nothing. The state kept here is roundScore_: CalculateTournamentRoundScore fills it and
 * ShowTournamentRoundScreen passes it on, so they must run in that order.
 */
#include "app/common/GameRoundServices.h"

#include "collections/ChestsCollectedManager.h"
#include "collections/CollectionsDataManager.h"
#include "collections/CollectionsProgressManager.h"
#include "collections/CollectionsSpritesManager.h"
#include "core/SettingsRecords.h"
#include "engagement/DailyMissionsManager.h"
#include "engagement/RateUsManager.h"
#include "lobby/GameTutorialsManager.h"
#include "platform/frame.h"
#include "round/GameplayParamsManager.h"
#include "round/JackpotDataManager.h"
#include "round/PowerUpsDataManager.h"
#include "round/VariableDaubSpeedManager.h"
#include "round/VariableGuaranteedDaubsManager.h"
#include "store/RewardedVideosManager.h"
#include "tournaments/DailyTournamentsManager.h"
#include "tournaments/PostBingoScreenManager.h"

namespace {

// Returns the living instance with whatever state it has, and makes a new object with the
// component only when there is none. Replacing an existing manager would lose what the start-up
// loaded into it.
template <class T>
T* EnsureManager(engine::Engine& engine, const std::string& name) {
    if (T* existing = T::Instance()) return existing;
    return engine.CreateObject(name)->AddComponent<T>();
}

// The catalogue's pictures, named after each kind: the icon, its locked form, the bar's button and the
// markers of the cumulative ones.
void NamePowerUpPictures(PowerUpsDataManager& catalogue) {
    // Entries in either list mean the catalogue has been filled already. Without this check a
    // second EnsureRoundManagers would append every kind again.
    if (!catalogue.powerUpSprites.empty() || !catalogue.powerUpMarkerSprites.empty()) return;
    // Counts from 1 up to and including bingo_finder_x2_powerup, so the value 0 gets no pictures.
    // The kinds must stay numbered without gaps, and one added after that last value would be left
    // out until this bound moves.
    for (int k = 1; k <= static_cast<int>(PowerUpType::bingo_finder_x2_powerup); ++k) {
        const auto kind = static_cast<PowerUpType>(k);
        const std::string name = PowerUpsDataManager::PowerUpName(kind);
        // A kind whose name is "abc" gets "abc_icon", "abc_locked", "abc_bar" and
        // "abc_bar_locked", so renaming a kind means renaming its pictures as well.
        catalogue.powerUpSprites.push_back(
            {kind, name + "_icon", name + "_locked", name + "_bar", name + "_bar_locked"});
        // Marker names are entered for every kind in the loop, whether or not it uses markers.
        catalogue.powerUpMarkerSprites.push_back({kind, name + "_marker", name + "_marker_light"});
    }
}

constexpr auto kPowerupsVideo = RewardedVideosManager::RewardedVideo::PlayWithPowerups;

}  // namespace

void GameRoundServices::EnsureRoundManagers(engine::Engine& engine) {
    EnsureManager<GameplayParamsManager>(engine, "GameplayParamsManager");
    EnsureManager<JackpotDataManager>(engine, "JackpotDataManager");
    // The names are filled in for a catalogue that the start-up made too, as long as its lists are
    // still empty.
    NamePowerUpPictures(*EnsureManager<PowerUpsDataManager>(engine, "PowerUpsDataManager"));
    EnsureManager<VariableDaubSpeedManager>(engine, "VariableDaubSpeedManager");
    EnsureManager<VariableGuaranteedDaubsManager>(engine, "VariableGuaranteedDaubsManager");
}

int GameRoundServices::GetCollectionIndex(const std::string& collectionId) {
    return CollectionsDataManager::GetCollectionIndex(collectionId);
}
int GameRoundServices::GetFirstIncompleteCollectionIndex() {
    const auto* progress = CollectionsProgressManager::Instance();
    // The answer -1 means there is no index to give, so callers must test for it before using the
    // result to look anything up.
    return progress ? progress->GetFirstIncompleteCollectionIndex() : -1;
}
bool GameRoundServices::IsCollectionCompleted(const std::string& collectionId) {
    const auto* progress = CollectionsProgressManager::Instance();
    return progress && progress->IsCollectionCompleted(collectionId);
}
std::optional<std::string> GameRoundServices::GetCollectionRequiredForPowerUp(PowerUpType type) {
    const auto* collections = CollectionsDataManager::Instance();
    // The collections data is asked by the power-up's name, not its enum value, so the type is
    // translated first.
    return collections ? collections->GetCollectionRequiredForPowerUp(PowerUpsDataManager::PowerUpName(type))
                       : std::nullopt;
}
std::string GameRoundServices::GetCollectionName(const std::string& collectionId) {
    const auto* data = CollectionsDataManager::Instance();
    // A missing manager and a collection without a name both come out as an empty string; the
    // caller can't tell them apart.
    return data ? data->GetCollectionName(collectionId).value_or("") : std::string();
}
std::string GameRoundServices::GetCollectionBingoIconSprite(const std::string& collectionId) {
    const auto* sprites = CollectionsSpritesManager::Instance();
    return sprites ? sprites->GetCollectionBingoIconSprite(collectionId) : std::string();
}
std::optional<engine::Color> GameRoundServices::GetCollectionBackgroundColor(const std::string& collectionId) {
    const auto* data = CollectionsDataManager::Instance();
    if (!data) return std::nullopt;
    return data->GetCollectionBackgroundColor(collectionId);
}

std::string GameRoundServices::ChestLimitCountdownText() {
    const auto* limit = ChestsCollectedManager::Instance();
    return limit ? limit->GetCountdownString() : std::string{};
}

bool GameRoundServices::CanCollectChests() {
    const auto* limit = ChestsCollectedManager::Instance();
    // Without a limit manager the chest answers agree with each other: none may be collected, 0
    // are collected and the maximum is 0.
    return limit && limit->CanCollectChests();
}
int GameRoundServices::GetCollectedChestCount() {
    const auto* limit = ChestsCollectedManager::Instance();
    return limit ? limit->GetCollectedChestCount() : 0;
}
int GameRoundServices::MaxChestsPerDay() {
    const auto* limit = ChestsCollectedManager::Instance();
    return limit ? limit->maxChestsPerDay : 0;
}
void GameRoundServices::SetOpenedChests(int chests) {
    if (auto* limit = ChestsCollectedManager::Instance()) limit->SetOpenedChests(chests);
}
void GameRoundServices::SetChestLimitResetListener(std::function<void()> listener) {
    // There is room for one listener, and a new one replaces the last. If no manager lives at this
    // moment the listener is dropped, not kept for a later one.
    if (auto* limit = ChestsCollectedManager::Instance()) limit->onLimitResetCallback = std::move(listener);
}

// The mission calls from here on are not queued: what happens while no missions manager lives is
// not counted later.
void GameRoundServices::RegisterPostBingoChestOpen(int chests) {
    if (auto* missions = DailyMissionsManager::Instance()) missions->RegisterPostBingoChestOpen(chests);
}
void GameRoundServices::UpdatePostBingoProgress() {
    if (auto* missions = DailyMissionsManager::Instance()) missions->UpdatePostBingoProgress();
}
void GameRoundServices::RegisterCellDaub() {
    if (auto* missions = DailyMissionsManager::Instance()) missions->RegisterCellDaub();
}
void GameRoundServices::RegisterNewBingo(int count) {
    if (auto* missions = DailyMissionsManager::Instance()) missions->RegisterNewBingo(count);
}
void GameRoundServices::RegisterPowerUpUsed() {
    if (auto* missions = DailyMissionsManager::Instance()) missions->RegisterPowerUpUsed();
}
// One round can count towards three missions. With power-ups and 4 cards it registers all three;
// with 3 cards and no power-ups, just the plain completion.
void GameRoundServices::RegisterRoundCompleted(bool withPowerUps, int cardCount) {
    auto* missions = DailyMissionsManager::Instance();
    if (!missions) return;
    missions->RegisterRoundCompleted();
    if (withPowerUps) missions->RegisterRoundCompletedWithPowerUps();
    if (cardCount == 4) missions->RegisterRoundCompletedWith4Cards();
}

void GameRoundServices::RegisterPieceCrafted() {
    if (auto* missions = DailyMissionsManager::Instance()) missions->RegisterPieceCrafted();
}

void GameRoundServices::SubmitCollectedTournamentPoints(int points) {
    if (auto* tournaments = DailyTournamentsManager::Instance()) tournaments->SubmitCollectedTournamentPoints(points);
}
int GameRoundServices::CalculateTournamentRoundScore(const TournamentRoundTotals& totals) {
    // Starts from a fresh score so that nothing of the previous round carries over into this one.
    roundScore_ = TournamentRoundScoreManager{};
    // Without the "regular_points" file the round still earns its jackpot score, as for a bet it lacks.
    static const std::vector<BetPoints> kNoPoints;
    const SettingsRecords* settings = Settings();
    roundScore_.CalculateRoundScore(
        settings && settings->regularPoints ? settings->regularPoints->regular_points : kNoPoints,
        {totals.selectedBet, totals.cardCount, totals.daubsTotal, totals.bingos, totals.jackpotScore});
    // The total is returned, but the whole calculation stays in roundScore_ for the tournament
    // screen.
    return roundScore_.roundScore;
}
bool GameRoundServices::ShowTournamentRoundScreen(engine::ScreenObject& postBingoScreen) {
    const auto* tournaments = DailyTournamentsManager::Instance();
    // The screen is refused when no tournament is available, while results are being calculated,
    // or when the player has no row. The false comes before anything is added to the post-bingo
    // screen.
    if (!tournaments || !tournaments->IsDailyTournamentAvailable() ||
        tournaments->GetDailyTournamentStatus() == DailyTournamentsManager::STATUS_CALCULATING_RESULTS ||
        !tournaments->HasPlayerRow())
        return false;
    // An existing component is reused, so showing the screen again does not attach a second one.
    auto* screen = postBingoScreen.GetComponent<PostBingoScreenManager>();
    if (!screen) screen = postBingoScreen.AddComponent<PostBingoScreenManager>();
    // Passes the member's address, not a copy, and does so before the entrance starts so that the
    // screen has its score by then.
    screen->Init(&roundScore_);
    screen->AnimateEnter();
    return true;
}

void GameRoundServices::SetLastRoundBingosCount(int bingos) {
    if (auto* rateUs = RateUsManager::Instance()) rateUs->lastRoundBingosCount = bingos;
}

bool GameRoundServices::IsPlayWithPowerupsVideoAvailable() {
    const auto* videos = RewardedVideosManager::Instance();
    return videos && videos->IsRewardedVideoAvailable(kPowerupsVideo);
}
bool GameRoundServices::IsPlayWithPowerupsVideoLoaded() {
    const auto* videos = RewardedVideosManager::Instance();
    return videos && videos->IsRewardedVideoLoaded(kPowerupsVideo);
}
bool GameRoundServices::HasPlayWithPowerupsVideosLeft() {
    const auto* videos = RewardedVideosManager::Instance();
    return videos && videos->HasRewardedVideosLeft(kPowerupsVideo);
}
// With no videos manager the callback is discarded without being called, so a caller must not wait
// for it. IsPlayWithPowerupsVideoAvailable answers false in that case and can be asked first.
void GameRoundServices::ShowPlayWithPowerupsRewardedVideo(std::function<void(bool completed)> callback) {
    if (auto* videos = RewardedVideosManager::Instance())
        videos->ShowPlayWithPowerupsRewardedVideo(std::move(callback));
}
void GameRoundServices::PlayWithPowerupsVideoUsed() {
    if (auto* videos = RewardedVideosManager::Instance()) videos->RewardedVideoUsed(kPowerupsVideo);
}

std::string GameRoundServices::PlayWithPowerupsVideoDebugText() {
    const auto* videos = RewardedVideosManager::Instance();
    return videos ? videos->GetPlayWithPowerupsDebuggerString() : std::string();
}

// Unlike the other calls this hands out the manager itself, so callers must check for null and
// look it up afresh instead of keeping it.
PreRoundTutorials* GameRoundServices::Tutorials() { return GameTutorialsManager::Instance(); }
