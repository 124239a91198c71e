/*
 * Lets the round call other features through replaceable static functions. A filled slot takes the
 * whole call, and the manager behind it is then not reached. With an empty slot, a call that needs
 * a manager's instance looks it up at that moment, so the manager may appear or go away between
 * calls. The slots are shared by the whole program: one that was set stays in force until it is
 * replaced or Reset clears it.
 */
#include "round/RoundNeighbours.h"

#include "collections/ChestsCollectedManager.h"
#include "collections/CollectionsDataManager.h"
#include "collections/CollectionsProgressManager.h"
#include "core/AnalyticsManager.h"
#include "core/HapticFeedbackManager.h"
#include "core/MasterDataSaver.h"
#include "engagement/DailyMissionsManager.h"
#include "engagement/RateUsManager.h"
#include "round/PowerUpsDataManager.h"
#include "tournaments/DailyTournamentsManager.h"

void RoundNeighbours::LogEvent(const std::string& name, const std::vector<RoundEventParameter>& parameters) {
    if (logEvent) {
        logEvent(name, parameters);
        return;
    }
    // The analytics service takes texts and integers; a fractional value travels as its text.
    std::vector<engine::AnalyticsParameter> converted;
    // Order is kept. An integer stays an integer, while a double goes through std::to_string,
    // which writes six decimals: 2.5 travels as "2.500000". The last branch needs no type test
    // because a string is the only alternative left.
    for (const auto& p : parameters) {
        if (auto* i = std::get_if<std::int64_t>(&p.value)) converted.push_back(engine::AnalyticsParameter::Integer(p.name, *i));
        else if (auto* d = std::get_if<double>(&p.value)) converted.push_back(engine::AnalyticsParameter::Text(p.name, std::to_string(*d)));
        else converted.push_back(engine::AnalyticsParameter::Text(p.name, std::get<std::string>(p.value)));
    }
    AnalyticsManager::RegisterCustomEvent(name, converted);
}
void RoundNeighbours::DaubFeedback() {
    if (daubFeedback) {
        daubFeedback();
        return;
    }
    // The instance is fetched and tested in one step, so a round without haptics simply gives no
    // feedback.
    if (auto* haptics = HapticFeedbackManager::Instance()) haptics->DaubFeedback();
}
void RoundNeighbours::WrongDaubFeedback() {
    if (wrongDaubFeedback) {
        wrongDaubFeedback();
        return;
    }
    if (auto* haptics = HapticFeedbackManager::Instance()) haptics->WrongDaubFeedback();
}
void RoundNeighbours::BingoFeedback() {
    if (bingoFeedback) {
        bingoFeedback();
        return;
    }
    if (auto* haptics = HapticFeedbackManager::Instance()) haptics->BingoFeedback();
}
// The slot is tested before the call because an empty std::function would throw. The fallback is
// true, so an unknown switch does not turn the feature off.
bool RoundNeighbours::IsSoundEnabled() { return isSoundEnabled ? isSoundEnabled() : true; }
bool RoundNeighbours::IsCardSwipeEnabled() { return isCardSwipeEnabled ? isCardSwipeEnabled() : true; }

int RoundNeighbours::GetCollectionIndex(const std::string& collectionId) {
    if (getCollectionIndex) return getCollectionIndex(collectionId);
    // This is a static call, so it needs no manager instance and has no default of its own.
    return CollectionsDataManager::GetCollectionIndex(collectionId);
}
int RoundNeighbours::GetFirstIncompleteCollectionIndex() {
    if (getFirstIncompleteCollectionIndex) return getFirstIncompleteCollectionIndex();
    auto* progress = CollectionsProgressManager::Instance();
    // Callers must test for -1 before they use the result as an index.
    return progress ? progress->GetFirstIncompleteCollectionIndex() : -1;
}
bool RoundNeighbours::IsCollectionCompleted(const std::string& collectionId) {
    if (isCollectionCompleted) return isCollectionCompleted(collectionId);
    auto* progress = CollectionsProgressManager::Instance();
    // A missing manager gives false, so an unknown collection state counts as not completed.
    return progress && progress->IsCollectionCompleted(collectionId);
}
std::optional<std::string> RoundNeighbours::GetCollectionRequiredForPowerUp(PowerUpType type) {
    if (getCollectionRequiredForPowerUp) return getCollectionRequiredForPowerUp(type);
    auto* collections = CollectionsDataManager::Instance();
    // The slot takes the enum, but the manager looks the power-up up by name, so the type is
    // translated first. An empty optional means that no collection is known for it.
    return collections ? collections->GetCollectionRequiredForPowerUp(PowerUpsDataManager::PowerUpName(type))
                       : std::nullopt;
}
void RoundNeighbours::RegisterPostBingoChestOpen(int chests) {
    // The else belongs to the slot test, so a chest count is reported once, to the slot or to the
    // manager, and not to both.
    if (registerPostBingoChestOpen) registerPostBingoChestOpen(chests);
    else if (auto* missions = DailyMissionsManager::Instance()) missions->RegisterPostBingoChestOpen(chests);
}
void RoundNeighbours::UpdatePostBingoProgress() {
    if (updatePostBingoProgress) updatePostBingoProgress();
    else if (auto* missions = DailyMissionsManager::Instance()) missions->UpdatePostBingoProgress();
}
void RoundNeighbours::RegisterCellDaub() {
    if (registerCellDaub) registerCellDaub();
    else if (auto* missions = DailyMissionsManager::Instance()) missions->RegisterCellDaub();
}
void RoundNeighbours::RegisterNewBingo(int count) {
    if (registerNewBingo) registerNewBingo(count);
    else if (auto* missions = DailyMissionsManager::Instance()) missions->RegisterNewBingo(count);
}
void RoundNeighbours::SetOpenedChests(int chests) {
    if (setOpenedChests) setOpenedChests(chests);
    else if (auto* limit = ChestsCollectedManager::Instance()) limit->SetOpenedChests(chests);
}
bool RoundNeighbours::CanCollectChests() {
    if (canCollectChests) return canCollectChests();
    auto* limit = ChestsCollectedManager::Instance();
    // Unlike the sound and swipe switches, this falls back to false: without the manager that
    // knows the limit, no chests may be collected.
    return limit && limit->CanCollectChests();
}
void RoundNeighbours::SubmitCollectedTournamentPoints(int points) {
    if (submitCollectedTournamentPoints) submitCollectedTournamentPoints(points);
    else if (auto* tournaments = DailyTournamentsManager::Instance()) tournaments->SubmitCollectedTournamentPoints(points);
}
void RoundNeighbours::SetLastRoundBingosCount(int bingos) {
    // The count is assigned, not added, so it replaces that of the round before.
    if (setLastRoundBingosCount) setLastRoundBingosCount(bingos);
    else if (auto* rateUs = RateUsManager::Instance()) rateUs->lastRoundBingosCount = bingos;
}
// Gives a pointer, so changes made through it reach the record itself and not a copy. It is null
// when no store exists, and a filled slot may return null too, so callers must test it.
PlayerDataFields* RoundNeighbours::PlayerRecord() {
    if (playerRecord) return playerRecord();
    return MasterDataSaver::Instance();
}
void RoundNeighbours::SaveDataToStoredSettings() {
    if (saveDataToStoredSettings) {
        saveDataToStoredSettings();
        return;
    }
    // Saving has its own slot, separate from playerRecord. A test that fakes only the record still
    // reaches the real store here if an instance exists, so the two slots belong together.
    if (auto* store = MasterDataSaver::Instance()) store->saveDataToStoredSettings();
}
// The two settings defaults agree: no records, and loading not completed.
const SettingsRecords* RoundNeighbours::Settings() { return settingsRecords ? settingsRecords() : nullptr; }
bool RoundNeighbours::DataLoadCompleted() { return dataLoadCompleted ? dataLoadCompleted() : false; }

// Each slot has to be listed here. A slot added to the class but left out would keep its function
// and carry it over from one test into the next.
void RoundNeighbours::Reset() {
    logEvent = nullptr;
    // The chain assigns from right to left, copying an empty function into each slot. It works
    // because these three share one signature.
    daubFeedback = wrongDaubFeedback = bingoFeedback = nullptr;
    isSoundEnabled = isCardSwipeEnabled = nullptr;
    getCollectionIndex = nullptr;
    getFirstIncompleteCollectionIndex = nullptr;
    isCollectionCompleted = nullptr;
    getCollectionRequiredForPowerUp = nullptr;
    registerPostBingoChestOpen = nullptr;
    updatePostBingoProgress = nullptr;
    registerCellDaub = nullptr;
    registerNewBingo = nullptr;
    setOpenedChests = nullptr;
    canCollectChests = nullptr;
    submitCollectedTournamentPoints = nullptr;
    setLastRoundBingosCount = nullptr;
    playerRecord = nullptr;
    saveDataToStoredSettings = nullptr;
    settingsRecords = nullptr;
    dataLoadCompleted = nullptr;
}
