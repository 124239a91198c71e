/*
 * Decides at start-up, after a purchase and after rounds without a bingo whether a run of assisted
 * rounds begins, then supplies the amount for each round of it. StartInstance loads the run's
 * list, OnRoundStarted picks the row and raises the round count, and OnRoundFinished closes the
 * run once the list is used up. The instance id and counters live in the player record, but the
 * list and the amount only in this object, so a run resumed after a restart has to pass through
 * StartInstance again.
 */
#include "round/VariableGuaranteedDaubsManager.h"

#include "core/GameConfig.h"
#include "core/GlobalVars.h"
#include "core/MasterDataSaver.h"
#include "core/PlayerDataFields.h"
#include "core/ServerTimeManager.h"
#include "platform/log.h"
#include "platform/services.h"
#include "platform/stored_settings.h"
#include "round/GameplayParamsManager.h"
#include "round/RoundServices.h"

namespace {

void LogGuaranteed(const std::string& method, const std::string& message) {
    GlobalVars::ShowLog(VariableGuaranteedDaubsManager::CLASS_NAME, method, message);
}

// Returns a reference into the current player record, so writes through it change the record
// itself. Without a record they land in one static that is shared by all callers.
UserRequest::VDGPlayerData& Vgd() {
    static UserRequest::VDGPlayerData none;
    PlayerDataFields* player = RoundServices::Current().PlayerRecord();
    return player ? player->vgdData : none;
}

using engine::Stored;

}  // namespace

// "none", an empty id and an unknown id all fail here, so each of them counts as no active run.
bool VariableGuaranteedDaubsManager::IsInstanceId(const std::string& id) {
    return id == INSTANCE_ROUNDS_AFTER_PURCHASE || id == INSTANCE_ROUNDS_WITHOUT_BINGOS ||
           id == INSTANCE_LOGIN_AFTER_DAYS || id == INSTANCE_NEW_INSTALL;
}

// Null means that the id has no list, which StartInstance keeps apart from a list that is empty.
// The pointer leads into data and is good only until data is replaced.
const std::vector<VariableGuaranteedDaubData::RoundData>* VariableGuaranteedDaubsManager::ListOf(
    const std::string& instanceId) const {
    if (instanceId == INSTANCE_NEW_INSTALL) return &data.newInstalls;
    if (instanceId == INSTANCE_LOGIN_AFTER_DAYS) return &data.playerLoginAfterDays;
    if (instanceId == INSTANCE_ROUNDS_AFTER_PURCHASE) return &data.roundsAfterPurchase;
    if (instanceId == INSTANCE_ROUNDS_WITHOUT_BINGOS) return &data.roundsWithoutBingos;
    return nullptr;
}

void VariableGuaranteedDaubsManager::Awake() {
    BaseManager<VariableGuaranteedDaubsManager>::Awake();
    if (!IsInstance()) return;
}

void VariableGuaranteedDaubsManager::Start() {
    if (!IsInstance()) return;
    GameConfig* config = GameConfig::Instance();
    const GameplayData* gameplay = config ? config->GameplayData() : nullptr;
    ServerTimeManager* clock = ServerTimeManager::Instance();
    // Without a configuration the default data is used, and without a server clock the device's
    // local time stands in.
    Initialise(gameplay ? gameplay->variable_guaranteed_daubs : VariableGuaranteedDaubData{},
               clock ? clock->serverTime : ServerTimeManager::DeviceLocalNow());
}

void VariableGuaranteedDaubsManager::Initialise(const VariableGuaranteedDaubData& configuration,
                                                engine::DateTime serverTime) {
    data = configuration;
    data.Init();
    requiredRoundsWithoutBingo = data.roundsWithoutBingosNumber;
    requiredOfflineMins = data.offlineMinutesNumber;
    UserRequest::VDGPlayerData& vgd = Vgd();

    // Keys of an earlier edition: read once into the record, then gone.
    if (engine::StoredSettings* s = Stored()) {
        if (s->HasKey(ROUNDS_WITHOUT_BINGO_COUNT_KEY)) {
            vgd.roundsWithoutBingoCount = s->GetInt(ROUNDS_WITHOUT_BINGO_COUNT_KEY, 0);
            s->DeleteKey(ROUNDS_WITHOUT_BINGO_COUNT_KEY);
            dataSubmitPending = true;
        }
        if (s->HasKey(ACTIVE_GUARANTEED_DAUBS_INSTANCE_KEY)) {
            vgd.activeInstanceId = s->GetString(ACTIVE_GUARANTEED_DAUBS_INSTANCE_KEY, "");
            s->DeleteKey(ACTIVE_GUARANTEED_DAUBS_INSTANCE_KEY);
            dataSubmitPending = true;
        }
    }
    // The stored round number is read only beside an instance id, as it counts rounds within a
    // run. The id "none" gets in here as well, but IsInstanceId below keeps it from starting
    // anything.
    if (!vgd.activeInstanceId.empty()) {
        if (engine::StoredSettings* s = Stored(); s && s->HasKey(ROUND_NUMBER_WITH_GUARANTEED_DAUBS_KEY)) {
            vgd.guaranteedDaubsRoundsCount = s->GetInt(ROUND_NUMBER_WITH_GUARANTEED_DAUBS_KEY, 0);
            s->DeleteKey(ROUND_NUMBER_WITH_GUARANTEED_DAUBS_KEY);
            dataSubmitPending = true;
        }
        LogGuaranteed("Initialise", "Resuming instance " + vgd.activeInstanceId +
                                        ", round count: " + std::to_string(vgd.guaranteedDaubsRoundsCount));
        // Loads the list for the saved id again and continues from the saved round count. If the
        // configured list is now shorter than that count, StartInstance ends the run instead.
        if (IsInstanceId(vgd.activeInstanceId)) StartInstance(vgd.activeInstanceId);
    }

    PlayerDataFields* player = RoundServices::Current().PlayerRecord();
    // Tried before the absence check: a player with no rounds and no login stamp would pass both,
    // and gets the new-install run.
    if (!HasVariableGuaranteedDaubsActive() && player && player->roundsPlayed == 0) StartInstance(INSTANCE_NEW_INSTALL);

    if (!HasVariableGuaranteedDaubsActive()) {
        const std::string lastLoginText = player ? player->lastLogin : std::string();
        // No stamp at all counts from the calendar's origin; an unreadable one gives no instance.
        std::optional<engine::DateTime> lastLogin = lastLoginText.empty()
                                                        ? std::optional<engine::DateTime>(engine::DateTime{})
                                                        : engine::formats::ParseDateTimeGeneral(lastLoginText);
        if (lastLogin) {
            // The division drops part minutes and the comparison below is strict. With 7 required,
            // 7 minutes 59 seconds gives 7 and starts nothing, while 8 minutes starts the run.
            const long long minutes = (serverTime - *lastLogin).ticks / engine::TimeSpan::kTicksPerMinute;
            LogGuaranteed("Initialise", "lastLoginDateTime: " +
                                            engine::formats::FormatDateTime(*lastLogin, engine::formats::kServerTime));
            LogGuaranteed("Initialise",
                          "serverTime: " + engine::formats::FormatDateTime(serverTime, engine::formats::kServerTime));
            LogGuaranteed("Initialise", "offline minutes: " + std::to_string(minutes) +
                                            ", required: " + std::to_string(requiredOfflineMins));
            if (minutes > requiredOfflineMins) StartInstance(INSTANCE_LOGIN_AFTER_DAYS);
        } else {
            LogGuaranteed("Initialise", "lastLoginDateTime unreadable: " + lastLoginText);
        }
    }
    // At start-up the streak is counted only if none of the checks above began or resumed a run.
    if (!HasVariableGuaranteedDaubsActive()) roundsWithoutBingoTrackingActive = true;
    isReady = true;
}

// Makes the given id the active run, or clears everything through SetInactive if more rounds are
// counted than its list has. The round count is not reset here: a resumed run needs it, and a new
// one counts on SetInactive having set it to 0 when the last run ended.
void VariableGuaranteedDaubsManager::StartInstance(const std::string& instanceId) {
    UserRequest::VDGPlayerData& vgd = Vgd();
    if (instanceId == INSTANCE_ROUNDS_WITHOUT_BINGOS) {
        roundsWithoutBingoTrackingActive = false;
        vgd.roundsWithoutBingoCount = 0;
        // The count lives in the player record now; a stored earlier-edition key would be read back at
        // the next start-up over the record's count, so it is removed rather than rewritten.
        if (engine::StoredSettings* s = Stored(); s && s->HasKey(ROUNDS_WITHOUT_BINGO_COUNT_KEY))
            s->DeleteKey(ROUNDS_WITHOUT_BINGO_COUNT_KEY);
    }
    const auto* list = ListOf(instanceId);
    activeRoundsData = list ? *list : std::vector<VariableGuaranteedDaubData::RoundData>{};
    hasActiveRoundsData = list != nullptr;
    // Equal numbers pass on purpose of the count being raised at round start: with three rows, a
    // restart during the third round finds 3 and still resumes. The next round start or finish
    // then closes the run.
    if (static_cast<int>(activeRoundsData.size()) < vgd.guaranteedDaubsRoundsCount) {
        if (instanceId == INSTANCE_ROUNDS_AFTER_PURCHASE) {
            LogGuaranteed("StartInstance",
                          "MasterDataSaver.Instance.vgdData.guaranteedDaubsRoundsCount > activeRoundsData.Count");
            LogGuaranteed("StartInstance", std::to_string(vgd.guaranteedDaubsRoundsCount) + ">" +
                                               std::to_string(activeRoundsData.size()));
            LogGuaranteed("StartInstance", "setting Purchase VGD inactive");
        }
        SetInactive();
        return;
    }
    LogGuaranteed("StartInstance", "started");
    vgd.activeInstanceId = instanceId;
    dataSubmitPending = true;
    // The last case needs no test of its own, because callers pass only the four known ids.
    const char* event = instanceId == INSTANCE_NEW_INSTALL             ? "vgd_new_install"
                        : instanceId == INSTANCE_LOGIN_AFTER_DAYS      ? "vgd_come_back"
                        : instanceId == INSTANCE_ROUNDS_AFTER_PURCHASE ? "vgd_purchase"
                                                                       : "vgd_no_bingo";
    RoundServices::Current().LogEvent(event, {});
}

// Ends the run and zeroes both counters, so that the next run begins at its first row and the
// streak without bingos starts over.
void VariableGuaranteedDaubsManager::SetInactive() {
    LogGuaranteed("SetInactive", "setting inactive");
    UserRequest::VDGPlayerData& vgd = Vgd();
    vgd.activeInstanceId = INSTANCE_NONE;
    vgd.guaranteedDaubsRoundsCount = 0;
    vgd.roundsWithoutBingoCount = 0;
    roundsWithoutBingoTrackingActive = true;
    dataSubmitPending = true;
}

bool VariableGuaranteedDaubsManager::HasVariableGuaranteedDaubsActive() const {
    return IsInstanceId(Vgd().activeInstanceId);
}

// The amount keeps its last value when a run ends; the active check is what turns it into 0 from
// then on.
int VariableGuaranteedDaubsManager::GetRoundGuaranteedDaubs() const {
    return HasVariableGuaranteedDaubsActive() ? activeGuaranteedDaubsAmount : 0;
}

std::string VariableGuaranteedDaubsManager::GetActiveInstanceId() const {
    const std::string& id = Vgd().activeInstanceId;
    return id.empty() ? INSTANCE_NONE : id;
}

// Has to run before GetRoundGuaranteedDaubs is read for the round, because it sets the amount. The
// stored count n holds the rounds begun so far, so the coming round is n + 1: with a count of 0
// the row numbered 1 is looked up.
void VariableGuaranteedDaubsManager::OnRoundStarted() {
    UserRequest::VDGPlayerData& vgd = Vgd();
    const int n = vgd.guaranteedDaubsRoundsCount;
    if (!hasActiveRoundsData) {
        SetInactive();
        return;
    }
    LogGuaranteed("OnRoundStarted", GetDebuggerString());
    // With three rows, n = 2 is the last count that is served; n = 3 would need a fourth row and
    // ends the run.
    if (static_cast<int>(activeRoundsData.size()) < n + 1) {
        SetInactive();
        return;
    }
    GameplayParamsManager* params = GameplayParamsManager::Instance();
    // Without gameplay parameters the round is taken as one card without power-ups.
    const int cards = params ? params->selectedCardsAmount() : 1;
    const bool withPowerUps = params && params->playWithPowerUps;
    for (const auto& entry : activeRoundsData) {
        if (entry.roundNumber != n + 1) continue;
        // The amounts are indexed from 0, so four cards read element 3. The range check keeps any
        // other card count from reading outside those four places.
        if (cards >= 1 && cards <= 4) {
            activeGuaranteedDaubsAmount = (withPowerUps ? entry.withPowerups : entry.withoutPowerups)[cards - 1];
        } else {
            engine::Log::Warning("VariableGuaranteedDaubs: no guaranteed numbers for " + std::to_string(cards) +
                                 " cards");
        }
        break;
    }
    vgd.guaranteedDaubsRoundsCount = n + 1;
    dataSubmitPending = true;
}

// A used-up run is closed before the streak is counted. SetInactive turns the counting on at 0, so
// a last round without a bingo already counts as 1 of the new streak.
void VariableGuaranteedDaubsManager::OnRoundFinished(int roundBingos) {
    UserRequest::VDGPlayerData& vgd = Vgd();
    if (HasVariableGuaranteedDaubsActive() &&
        vgd.guaranteedDaubsRoundsCount >= static_cast<int>(activeRoundsData.size()))
        SetInactive();
    if (roundBingos == 0 && roundsWithoutBingoTrackingActive) {
        ++vgd.roundsWithoutBingoCount;
        dataSubmitPending = true;
        // With 2 required, the first such round only counts and the second starts the run, which
        // sets the streak back to 0. While another run is active, reaching the number starts
        // nothing.
        if (!HasVariableGuaranteedDaubsActive() && vgd.roundsWithoutBingoCount >= requiredRoundsWithoutBingo)
            StartInstance(INSTANCE_ROUNDS_WITHOUT_BINGOS);
    }
}

// Only the run given for missing bingos ends with a bingo; the other kinds go on to the end of
// their lists.
void VariableGuaranteedDaubsManager::OnCardBingo() {
    if (Vgd().activeInstanceId == INSTANCE_ROUNDS_WITHOUT_BINGOS) SetInactive();
}

void VariableGuaranteedDaubsManager::OnItemPurchasedFromStore() {
    LogGuaranteed("OnItemPurchasedFromStore", "Item purchase callback!");
    LogGuaranteed("OnItemPurchasedFromStore",
                  std::string("has VGD active: ") + (HasVariableGuaranteedDaubsActive() ? "True" : "False"));
    // A purchase during a run changes nothing: that run keeps its list and its count, and the
    // purchase run is not queued for later.
    if (HasVariableGuaranteedDaubsActive()) {
        LogGuaranteed("OnItemPurchasedFromStore", "active VGD: " + Vgd().activeInstanceId);
        return;
    }
    LogGuaranteed("OnItemPurchasedFromStore", "applying purchase guaranteed daubs");
    StartInstance(INSTANCE_ROUNDS_AFTER_PURCHASE);
}

bool VariableGuaranteedDaubsManager::DebugModeActive() const {
    GlobalVars* globals = GlobalVars::Instance();
    // Needs both the dev environment and the configured flag; without GlobalVars the answer is
    // false.
    return globals && globals->bingoGameEnv == BingoGameEnv::dev && data.enableDebuggerInBingoScreen == 1;
}

std::string VariableGuaranteedDaubsManager::GetDebuggerString() const {
    if (!HasVariableGuaranteedDaubsActive()) return "VGD Not active";
    const std::string& id = Vgd().activeInstanceId;
    // The active check above has let only the four known ids through, so the last branch can stand
    // for the remaining one.
    std::string name = id == INSTANCE_NEW_INSTALL ? "[New install]"
                       : id == INSTANCE_LOGIN_AFTER_DAYS
                           ? "[Login after " + std::to_string(requiredOfflineMins) + " mins]"
                       : id == INSTANCE_ROUNDS_AFTER_PURCHASE ? "[Rounds after purchase]"
                                                              : "[Rounds without bingo]";
    return "VGD Active: " + name + ", Round " + std::to_string(Vgd().guaranteedDaubsRoundsCount) + " of " +
           std::to_string(activeRoundsData.size()) + ", GD: " + std::to_string(activeGuaranteedDaubsAmount);
}
