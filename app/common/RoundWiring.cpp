/*
 * Fills the callback slots through which round code reaches settings, missions, chests,
 * tournaments and the player record, after making the round managers that do not exist yet. The
 * callbacks capture nothing: they look up their manager, or read a static, when called, so the
 * order in which the other managers start does not matter and one that appears later is picked up.
 * The slots tested with an if keep whatever they already hold, while the two Set...Source calls
 * are made on each run.
 */
#include "app/common/RoundWiring.h"

#include <string>

#include "collections/ChestsCollectedManager.h"
#include "core/GameConfig.h"
#include "core/MasterDataSaver.h"
#include "core/ServerDataDownloader.h"
#include "engagement/DailyMissionsManager.h"
#include "engagement/RateUsManager.h"
#include "platform/engine.h"
#include "round/CallListGenerator.h"
#include "round/GameController.h"
#include "round/NumberGenerator.h"
#include "round/GameplayParamsManager.h"
#include "round/JackpotDataManager.h"
#include "round/PowerUpsDataManager.h"
#include "round/RoundNeighbours.h"
#include "round/SummaryManager.h"
#include "round/VariableDaubSpeedManager.h"
#include "round/VariableGuaranteedDaubsManager.h"
#include "tournaments/DailyTournamentsManager.h"

namespace {

// Looks for a live instance first, so a manager set up by the start-up keeps its object and its
// state. The name is used just for the object made when there is none.
template <class T>
T* EnsureManager(engine::Engine& engine, const std::string& name) {
    if (T* existing = T::Instance()) return existing;
    return engine.CreateObject(name)->AddComponent<T>();
}

// The catalogue's pictures, named after each kind: the icon, its locked form, the bar's button and the
// markers of the cumulative ones.
void NamePowerUpPictures(PowerUpsDataManager& catalogue) {
    // Either list having entries is enough to leave the catalogue alone, so wiring twice does not
    // append a second set.
    if (!catalogue.powerUpSprites.empty() || !catalogue.powerUpMarkerSprites.empty()) return;
    // Counts from 1, so the kind numbered 0 gets no pictures. The last kind is the bound: one
    // added after it needs this limit moved.
    for (int k = 1; k <= static_cast<int>(PowerUpType::bingo_finder_x2_powerup); ++k) {
        const auto kind = static_cast<PowerUpType>(k);
        const std::string name = PowerUpsDataManager::PowerUpName(kind);
        // A kind whose PowerUpName is single_daub_powerup gets single_daub_powerup_icon, _locked,
        // _bar and _bar_locked, in the order of the entry's fields.
        catalogue.powerUpSprites.push_back({kind, name + "_icon", name + "_locked", name + "_bar", name + "_bar_locked"});
        catalogue.powerUpMarkerSprites.push_back({kind, name + "_marker", name + "_marker_light"});
    }
}

}  // namespace

void WireRoundServices(engine::Engine& engine) {
    EnsureManager<GameplayParamsManager>(engine, "GameplayParamsManager");
    EnsureManager<JackpotDataManager>(engine, "JackpotDataManager");
    NamePowerUpPictures(*EnsureManager<PowerUpsDataManager>(engine, "PowerUpsDataManager"));
    EnsureManager<VariableDaubSpeedManager>(engine, "VariableDaubSpeedManager");
    EnsureManager<VariableGuaranteedDaubsManager>(engine, "VariableGuaranteedDaubsManager");

    // The return type is spelled out so the lambda itself converts the downloader to the settings
    // interface; callers get null while no downloader exists.
    if (!RoundNeighbours::settingsRecords)
        RoundNeighbours::settingsRecords = []() -> const SettingsRecords* { return ServerDataDownloader::Instance(); };
    if (!RoundNeighbours::dataLoadCompleted)
        RoundNeighbours::dataLoadCompleted = [] {
            // No downloader counts as not loaded, the same answer as a load still under way.
            ServerDataDownloader* d = ServerDataDownloader::Instance();
            return d && d->IsDataLoaded();
        };
    if (!RoundNeighbours::registerPostBingoChestOpen)
        RoundNeighbours::registerPostBingoChestOpen = [](int n) {
            // With no missions manager the event is dropped, not kept for later; the other
            // mission, chest, tournament and rate-us notifications below behave the same way.
            if (auto* m = DailyMissionsManager::Instance()) m->RegisterPostBingoChestOpen(n);
        };
    if (!RoundNeighbours::updatePostBingoProgress)
        RoundNeighbours::updatePostBingoProgress = [] {
            if (auto* m = DailyMissionsManager::Instance()) m->UpdatePostBingoProgress();
        };
    if (!RoundNeighbours::registerCellDaub)
        RoundNeighbours::registerCellDaub = [] {
            if (auto* m = DailyMissionsManager::Instance()) m->RegisterCellDaub();
        };
    if (!RoundNeighbours::registerNewBingo)
        RoundNeighbours::registerNewBingo = [](int n) {
            if (auto* m = DailyMissionsManager::Instance()) m->RegisterNewBingo(n);
        };
    if (!RoundNeighbours::setOpenedChests)
        RoundNeighbours::setOpenedChests = [](int n) {
            if (auto* m = ChestsCollectedManager::Instance()) m->SetOpenedChests(n);
        };
    if (!RoundNeighbours::canCollectChests)
        RoundNeighbours::canCollectChests = [] {
            // Without the chest manager the answer is no.
            auto* m = ChestsCollectedManager::Instance();
            return m && m->CanCollectChests();
        };
    if (!RoundNeighbours::submitCollectedTournamentPoints)
        RoundNeighbours::submitCollectedTournamentPoints = [](int points) {
            if (auto* m = DailyTournamentsManager::Instance()) m->SubmitCollectedTournamentPoints(points);
        };
    if (!RoundNeighbours::setLastRoundBingosCount)
        RoundNeighbours::setLastRoundBingosCount = [](int bingos) {
            if (auto* m = RateUsManager::Instance()) m->lastRoundBingosCount = bingos;
        };

    // The player's switches, as the settings manager answers them: from the player record.
    if (!GameController::voiceEnabled)
        GameController::voiceEnabled = [] {
            // A missing player record means the switch is on, so voice works before a record
            // exists. Sound and card swipe below follow the same rule.
            const MasterDataSaver* store = MasterDataSaver::Instance();
            return !store || store->settingsData.voice;
        };
    if (!RoundNeighbours::isSoundEnabled)
        RoundNeighbours::isSoundEnabled = [] {
            const MasterDataSaver* store = MasterDataSaver::Instance();
            return !store || store->settingsData.sound;
        };
    if (!RoundNeighbours::isCardSwipeEnabled)
        RoundNeighbours::isCardSwipeEnabled = [] {
            const MasterDataSaver* store = MasterDataSaver::Instance();
            return !store || store->settingsData.card_swipe;
        };

    // Falls back to 75 both when there is no config and when its simple values are not there yet.
    // The lambda reads the config at each call, so a value that arrives later takes effect.
    CallListGenerator::SetTotalBallCallsSource([] {
        GameConfig* config = GameConfig::Instance();
        return config && config->HasConfigSimpleValue() ? config->ConfigSimpleValue().TotalBallCalls : 75;
    });
    // Guaranteed numbers per card: the guaranteed-daubs assist's while one of its instances is active.
    NumberGenerator::SetGuaranteedAmountSource([] {
        // The active assist wins over the configured number, and 0 is the answer when neither is
        // available. With the assist giving 3 and the config 1, the result is 3.
        VariableGuaranteedDaubsManager* vgd = VariableGuaranteedDaubsManager::Instance();
        if (vgd && vgd->HasVariableGuaranteedDaubsActive()) return vgd->GetRoundGuaranteedDaubs();
        GameConfig* config = GameConfig::Instance();
        return config && config->GameplayData() ? config->GameplayData()->card_guaranteed_numbers : 0;
    });

    // What the sync sends of the power-up stack and of the last round.
    if (!MasterDataSaver::selectedPowerUpsSubmitPending)
        MasterDataSaver::selectedPowerUpsSubmitPending = []() -> bool* {
            PowerUpsDataManager* p = PowerUpsDataManager::Instance();
            return p ? &p->selectedPowerUpsSubmitPending : nullptr;
        };
    if (!MasterDataSaver::unlockedPowerUpsSubmitPending)
        MasterDataSaver::unlockedPowerUpsSubmitPending = []() -> bool* {
            PowerUpsDataManager* p = PowerUpsDataManager::Instance();
            return p ? &p->unlockedPowerUpsSubmitPending : nullptr;
        };
    if (!MasterDataSaver::lastRoundDuration)
        MasterDataSaver::lastRoundDuration = [] { return SummaryManager::roundDuration; };
}
