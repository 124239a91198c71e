/*
 * Draws the day's missions from the downloaded catalogue, measures them against the day counters
 * in the player record, pays their claims and starts a new day once the reset time has passed.
 * Start waits for the server settings; StartUp then restores or draws the missions, loads the
 * day's start and begins the countdown that Update runs down. Mission ids, claim flags and
 * counters live in the record, while steps and completion live in activeMissionsList and are
 * worked out again from the counters at each start. Code that changes one side must therefore keep
 * the other in step. Changes raise a submit flag, and draws, claims and new start times also ask
 * for a save.
 */
#include "engagement/DailyMissionsManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <utility>

#include "core/AnalyticsManager.h"
#include "core/CurrenciesManager.h"
#include "core/EventStringConstants.h"
#include "core/GameConfig.h"
#include "core/GlobalVars.h"
#include "core/MasterDataSaver.h"
#include "core/SaturatingMath.h"
#include "core/ServerDataDownloader.h"
#include "core/ServerTimeManager.h"
#include "engagement/CycleRecord.h"
#include "engagement/MysteryBoxesManager.h"
#include "platform/device.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/services.h"
#include "platform/stored_settings.h"

using Day = UserRequest::DailyMissionsData;
using Entry = DailyMissionsData::MissionData;

namespace {

// Serves both as the step between two days and as the exclusive upper bound for a time of day.
constexpr engine::TimeSpan kDay = engine::TimeSpan::FromParts(1, 0, 0, 0);
// Restarts of the draw before the search over the last orders takes over.
constexpr int kMaxBuildAttempts = 20;

using cycle_record::AskForSave;
using cycle_record::LogTime;
using cycle_record::ParseStartTime;

// All day arithmetic here takes its time from this one function, so the start, the reset and the
// countdown agree. Without the server clock it falls back to the device's UTC time, and without a
// device to a default DateTime.
engine::DateTime ServerNow() {
    if (const ServerTimeManager* clock = ServerTimeManager::Instance()) return clock->serverTime;
    if (auto* device = engine::Services::Get<engine::Device>()) return device->UtcNow();
    return {};
}

// May return null, so callers test the pointer before they read a setting.
const GameplayData* Gameplay() {
    const GameConfig* config = GameConfig::Instance();
    return config ? config->GameplayData() : nullptr;
}

bool DevelopmentMode() {
    const GameplayData* gameplay = Gameplay();
    return gameplay && gameplay->development_mode;
}

// The configured time of day the day starts at; an unreadable one starts it at midnight.
engine::TimeSpan ResetTimeOfDay() {
    const GameplayData* gameplay = Gameplay();
    const std::string text = gameplay ? gameplay->daily_mission_reset_time : std::string();
    // The accepted range runs from zero up to, but not including, one full day. That keeps Date()
    // plus this span on the same date, which is why the start calculation never has to step back
    // more than one day.
    if (auto span = engine::formats::ParseTimeSpan(text); span && *span >= engine::TimeSpan{} && *span < kDay)
        return *span;
    engine::Log::Warning("daily_mission_reset_time \"" + text + "\" is no time of day: the day starts at 00:00:00");
    return {};
}

// Each catalogue entry carries its own target and reward per slot; a target of zero or less means
// the entry cannot be used in that slot. Any slot other than 1 or 2 reads as 3, so callers must
// stay within 1 to 3.
int Target(const Entry& e, int slot) { return slot == 1 ? e.mission1 : slot == 2 ? e.mission2 : e.mission3; }
int Reward(const Entry& e, int slot) {
    return slot == 1 ? e.reward_mission1 : slot == 2 ? e.reward_mission2 : e.reward_mission3;
}
// Returns a reference into the record, so the same helper serves for reading and writing. An id of
// 0 marks an empty slot.
int& ActiveId(Day& d, int slot) {
    return slot == 1 ? d.activeDailyMission1 : slot == 2 ? d.activeDailyMission2 : d.activeDailyMission3;
}
bool& ClaimFlag(Day& d, int slot) {
    return slot == 1   ? d.claimed.claimedDailyMission1
           : slot == 2 ? d.claimed.claimedDailyMission2
                       : d.claimed.claimedDailyMission3;
}

// The first entry of each id, in catalogue order: a repeated id is a data slip, and its later entries are
// left out everywhere.
std::vector<const Entry*> FirstEntries(const DailyMissionsData& catalogue) {
    // The pointers refer to elements of the catalogue's own vector and hold only while that vector
    // is neither changed nor replaced.
    std::vector<const Entry*> entries;
    std::set<int> seen;
    // insert reports false for an id already seen: ids 4, 7, 4 give the first two entries only.
    // Later code can therefore compare entries by pointer instead of by id.
    for (const Entry& e : catalogue.daily_missions)
        if (seen.insert(e.dailyMission_Id).second) entries.push_back(&e);
    return entries;
}

// A fresh random order: one uniform key per entry, a stable sort on the keys.
std::vector<const Entry*> Shuffled(const std::vector<const Entry*>& entries) {
    // The keys are drawn before sorting because a comparator that drew random numbers itself would
    // give inconsistent answers, which std::stable_sort does not allow. Equal keys leave their
    // entries in catalogue order.
    std::vector<std::pair<float, const Entry*>> keyed;
    keyed.reserve(entries.size());
    for (const Entry* e : entries) keyed.emplace_back(engine::Random::Value(), e);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<const Entry*> order;
    order.reserve(keyed.size());
    for (const auto& [key, e] : keyed) order.push_back(e);
    return order;
}

// The first set, in the orders' own preference, of distinct entries usable in slots `slot`..3 (the
// greedy draw's pick whenever that succeeds); false when there is none.
bool SearchSet(const std::array<std::vector<const Entry*>, 3>& orders, int slot, std::vector<const Entry*>& picked) {
    // Past the last slot every slot has its entry, and picked then holds them in slot order.
    if (slot > DailyMissionsManager::SLOTS) return true;
    for (const Entry* e : orders[static_cast<std::size_t>(slot - 1)]) {
        if (Target(*e, slot) <= 0 || std::find(picked.begin(), picked.end(), e) != picked.end()) continue;
        picked.push_back(e);
        if (SearchSet(orders, slot + 1, picked)) return true;
        // Undoes the choice, so that a failed branch leaves picked as it was found.
        picked.pop_back();
    }
    return false;
}

// Some three distinct entries fill slots 1, 2 and 3.
bool HasFullSet(const std::vector<const Entry*>& entries) {
    // The order affects which set is found but not whether one exists, so the unshuffled entries
    // do for all three slots.
    std::array<std::vector<const Entry*>, 3> anyOrder{entries, entries, entries};
    std::vector<const Entry*> picked;
    return SearchSet(anyOrder, 1, picked);
}

}  // namespace

// ---- Start ----

void DailyMissionsManager::Start() {
    if (!IsInstance()) return;
    StartTask(WaitForSettings());
}

engine::Task DailyMissionsManager::WaitForSettings() {
    // The catalogue and the gameplay settings used by StartUp come with the server settings, so
    // nothing is set up before this flag turns true.
    auto settingsLoaded = &ServerDataDownloader::SettingsLoaded;
    co_await engine::Until(settingsLoaded);
    StartUp();
}

// The order matters: the catalogue must be copied before missions are matched against it, and
// nextCycleMinutes must be set before a draw or LoadCycle works out the next reset.
void DailyMissionsManager::StartUp() {
    MasterDataSaver* store = MasterDataSaver::Instance();
    if (store && store->LoadingStateListener) store->LoadingStateListener("Initializing daily missions");
    if (const ServerDataDownloader* downloader = ServerDataDownloader::Instance())
        missionsData = downloader->dailyMissionsData.value_or(DailyMissionsData{});
    const GameplayData* gameplay = Gameplay();
    // DevelopmentMode() is true only when the gameplay data exists, so the pointer is dereferenced
    // only when it is not null.
    nextCycleMinutes =
        DevelopmentMode() ? static_cast<float>(gameplay->daily_mission_refresh_time_devonly) : DAY_MINUTES;
    LoadActiveMissions();
    // An empty list is how LoadActiveMissions says that nothing was restored. The counters are
    // cleared before the draw so that the new missions start from zero.
    if (activeMissionsList.empty()) {
        if (store && store->LoadingStateListener) store->LoadingStateListener("Refreshing active missions");
        ResetMissionsProgress();
        BuildNewMissions();
    }
    // At load: what stands at its target is completed.
    if (store) {
        const Day& d = store->dailyMissionsData;
        GlobalVars::ShowLog("missions data in server dump: ");
        for (auto [field, value] : {std::pair{"dailyRoundsCompleted", d.dailyRoundsCompleted},
                                    {"dailyTotalBingos", d.dailyTotalBingos},
                                    {"dailyDaubedCells", d.dailyDaubedCells},
                                    {"dailyUsedPowerUps", d.dailyUsedPowerUps},
                                    {"dailyCraftedPieces", d.dailyCraftedPieces},
                                    {"dailyOpenedChests", d.dailyOpenedChests},
                                    {"dailyCollectedHourlyBonus", d.dailyCollectedHourlyBonus},
                                    {"dailyRoundsWithPowerUps", d.dailyRoundsWithPowerUps},
                                    {"dailyRoundsWith4Cards", d.dailyRoundsWith4Cards}})
            GlobalVars::ShowLog(std::string(field) + ": " + std::to_string(value));
    }
    for (ActiveMissionData& mission : activeMissionsList) {
        // The counters in the record are the source of the steps, so progress made before a
        // restart reappears here without being stored per mission.
        mission.currentSteps = StepsOf(mission);
        if (mission.currentSteps == mission.missionSteps) mission.completed = true;
        if (store) mission.claimed = ClaimFlag(store->dailyMissionsData, mission.missionIndex);
    }
    // If the day ended while the game was closed, this call runs a whole reset and replaces the
    // list filled above.
    LoadCycle();
    StartCountDown();
    AnalyticsManager::RegisterCustomEvent(EventStringConstants::Event_SessionStartFunnel_DailyMissionsInitialized);
    // Set last, because the pause and focus handling recomputes the countdown only when ready, and
    // nextResetTime has no meaningful value before LoadCycle.
    isReady = true;
}

// Fills only what the catalogue knows. Steps, completion and the claim flag are left for the
// caller to restore from the record.
ActiveMissionData DailyMissionsManager::MakeMission(const Entry& entry, int slot) const {
    ActiveMissionData m;
    m.missionIndex = slot;
    m.missionId = entry.dailyMission_Id;
    m.logicId = entry.logic_Id;
    m.name = entry.name_us;
    m.missionSteps = Target(entry, slot);
    // MissionClaimed pays only this reward type, and the reward icon is looked up by it.
    m.rewardType = "tickets";
    m.rewardAmount = Reward(entry, slot);
    m.missionIconSprite = GetMissionIconSprite(entry.logic_Id);
    m.rewardIconSprite = GetRewardIconSprite(m.rewardType);
    return m;
}

void DailyMissionsManager::LoadActiveMissions() {
    // Cleared first, so that each early return below leaves an empty list, which StartUp takes as
    // the order to draw a new set.
    activeMissionsList.clear();
    MasterDataSaver* store = MasterDataSaver::Instance();
    if (!store) return;
    Day& d = store->dailyMissionsData;
    // Take the stored ids 5, 0 and 9. If the catalogue can fill three slots, the list stays empty
    // and the whole set is drawn again; if it cannot, 5 and 9 are kept and slot 2 stays empty.
    const bool anyEmpty = d.activeDailyMission1 == 0 || d.activeDailyMission2 == 0 || d.activeDailyMission3 == 0;
    const bool allEmpty = d.activeDailyMission1 == 0 && d.activeDailyMission2 == 0 && d.activeDailyMission3 == 0;
    // A catalogue too thin for three leaves a slot empty all day: a new draw at each start would clear the
    // day's counters and claims and pay the claimed missions again, so what was drawn stands.
    if (allEmpty || (anyEmpty && HasFullSet(FirstEntries(missionsData)))) return;
    // In catalogue order; an id no longer in the catalogue, or no longer usable in its slot, leaves the
    // slot out until the next day.
    for (const Entry* entry : FirstEntries(missionsData))
        for (int slot = 1; slot <= SLOTS; ++slot)
            if (entry->dailyMission_Id == ActiveId(d, slot) && Target(*entry, slot) > 0) {
                // Rows are added in catalogue order, so a row's position in the list need not be
                // its slot; missionIndex holds the slot.
                ActiveMissionData m = MakeMission(*entry, slot);
                m.claimed = ClaimFlag(d, slot);
                activeMissionsList.push_back(std::move(m));
            }
}

// Each attempt fills the slots greedily from fresh random orders and starts over if a slot stays
// empty. After 20 failed attempts the 21st uses SearchSet, which must succeed because HasFullSet
// has already found a set. When no full set exists, the first attempt stands with whatever it
// could fill, so the loop ends either way.
void DailyMissionsManager::BuildNewMissions() {
    MasterDataSaver* store = MasterDataSaver::Instance();
    const std::vector<const Entry*> entries = FirstEntries(missionsData);
    // Restarting can only help when some set of three exists at all.
    const bool complete = HasFullSet(entries);
    std::vector<const Entry*> picked;
    for (int attempt = 1;; ++attempt) {
        activeMissionsList.clear();
        picked.clear();
        // Each slot gets an order of its own, so the choice for one slot does not follow from the
        // shuffle of another.
        std::array<std::vector<const Entry*>, 3> orders{Shuffled(entries), Shuffled(entries), Shuffled(entries)};
        if (complete && attempt > kMaxBuildAttempts) {
            SearchSet(orders, 1, picked);
        } else {
            for (int slot = 1; slot <= SLOTS; ++slot) {
                const auto& order = orders[static_cast<std::size_t>(slot - 1)];
                auto it = std::find_if(order.begin(), order.end(), [&](const Entry* e) {
                    return Target(*e, slot) > 0 && std::find(picked.begin(), picked.end(), e) == picked.end();
                });
                // Stopping at the first slot that cannot be filled leaves no gaps, so picked[0]
                // belongs to slot 1, picked[1] to slot 2 and so on, as the loop below expects.
                if (it == order.end()) break;
                picked.push_back(*it);
            }
        }
        if (picked.size() == SLOTS || !complete) break;
        GlobalVars::ShowLog("oops! mission " + std::to_string(picked.size() + 1) +
                            " not added, restarting missions build");
    }
    for (int slot = 1; slot <= SLOTS; ++slot) {
        const Entry* e = slot <= static_cast<int>(picked.size()) ? picked[static_cast<std::size_t>(slot - 1)] : nullptr;
        if (e) {
            activeMissionsList.push_back(MakeMission(*e, slot));
            GlobalVars::ShowLog("setting new mission " + std::to_string(slot) + " id " +
                                std::to_string(e->dailyMission_Id));
        }
        // An unfilled slot is written as 0, since an id left from the day before would be matched
        // again by LoadActiveMissions at the next start.
        if (store) ActiveId(store->dailyMissionsData, slot) = e ? e->dailyMission_Id : 0;
    }
    if (!complete)
        engine::Log::Warning("the daily missions catalogue has no three distinct missions for slots 1, 2 and 3: " +
                             std::to_string(picked.size()) + " set today");
    engine::Json list = engine::Json::array();
    for (const ActiveMissionData& m : activeMissionsList)
        list.push_back({{"missionIndex", m.missionIndex},
                        {"missionId", m.missionId},
                        {"logicId", m.logicId},
                        {"name", m.name},
                        {"missionSteps", m.missionSteps},
                        {"rewardAmount", m.rewardAmount}});
    GlobalVars::ShowLog("local list data ");
    GlobalVars::ShowLog(engine::json::Dump(list));
    progressSubmitPending = true;
    AskForSave();
    NewCycleStart();
}

// Clears only the record. The rows in activeMissionsList keep their old steps and flags, so both
// callers go on to BuildNewMissions, which replaces them.
void DailyMissionsManager::ResetMissionsProgress() {
    if (MasterDataSaver* store = MasterDataSaver::Instance()) {
        Day& d = store->dailyMissionsData;
        d.dailyRoundsCompleted = d.dailyTotalBingos = d.dailyDaubedCells = d.dailyUsedPowerUps = 0;
        d.dailyCraftedPieces = d.dailyOpenedChests = d.dailyCollectedHourlyBonus = 0;
        d.dailyRoundsWithPowerUps = d.dailyRoundsWith4Cards = 0;
        d.claimed = {};
    }
    progressSubmitPending = true;
}

// ---- Counters and progress ----

void DailyMissionsManager::AddToCounter(int Day::*counter, int amount) {
    MasterDataSaver* store = MasterDataSaver::Instance();
    if (!store) return;
    int& value = store->dailyMissionsData.*counter;
    // Saturating keeps a huge total at the limit instead of overflowing, which would be undefined
    // behaviour for a signed int.
    value = SaturatingAdd(value, amount);
    progressSubmitPending = true;
}

// These calls change only the record; the steps in the list stay as they are until
// UpdatePostBingoProgress or UpdateImmediateProgress reads the counters again.
void DailyMissionsManager::RegisterCellDaub() { AddToCounter(&Day::dailyDaubedCells, 1); }
void DailyMissionsManager::RegisterNewBingo(int bingoCount) { AddToCounter(&Day::dailyTotalBingos, bingoCount); }
void DailyMissionsManager::RegisterPowerUpUsed() { AddToCounter(&Day::dailyUsedPowerUps, 1); }
void DailyMissionsManager::RegisterRoundCompleted() { AddToCounter(&Day::dailyRoundsCompleted, 1); }
void DailyMissionsManager::RegisterRoundCompletedWithPowerUps() { AddToCounter(&Day::dailyRoundsWithPowerUps, 1); }
void DailyMissionsManager::RegisterRoundCompletedWith4Cards() { AddToCounter(&Day::dailyRoundsWith4Cards, 1); }
void DailyMissionsManager::RegisterPostBingoChestOpen(int chestAmount) {
    AddToCounter(&Day::dailyOpenedChests, chestAmount);
}

void DailyMissionsManager::RegisterPieceCrafted() {
    AddToCounter(&Day::dailyCraftedPieces, 1);
    UpdateImmediateProgress();
}

void DailyMissionsManager::RegisterHourlyBonusCollected() {
    AddToCounter(&Day::dailyCollectedHourlyBonus, 1);
    UpdateImmediateProgress();
}

// Capped at the target, so a counter of 7 against a target of 5 gives 5. This cap is why the
// completion checks can test for equality rather than for "at least".
int DailyMissionsManager::StepsOf(const ActiveMissionData& mission) const {
    return std::min(mission.missionSteps, GetDayCounter(mission.logicId));
}

// Goes over all open missions, not only the one whose counter has just moved, so whatever stands
// at its target is completed here.
void DailyMissionsManager::UpdateImmediateProgress() {
    // By index: a listener may read the list, never resize it, but an index stays valid either way.
    for (std::size_t i = 0; i < activeMissionsList.size(); ++i) {
        ActiveMissionData& mission = activeMissionsList[i];
        // Completed rows are passed over, so the completion event goes out once per mission.
        if (mission.completed) continue;
        mission.previousSteps = mission.currentSteps;
        mission.currentSteps = StepsOf(mission);
        if (mission.currentSteps != mission.missionSteps) continue;
        GlobalVars::ShowLog("setting mission " + std::to_string(mission.missionId) + " completed");
        // Set before the listener runs, so that a listener asking for completed or claimable
        // missions already sees this one.
        mission.completed = true;
        AnalyticsManager::RegisterCustomEvent(
            EventStringConstants::Event_DailyMissionCompleted,
            {engine::AnalyticsParameter::Integer(EventStringConstants::Param_MissionId, mission.missionId),
             engine::AnalyticsParameter::Integer(EventStringConstants::Param_TicketRewards, mission.rewardAmount)});
        CallUpdateListener();
    }
}

// Leaves the completed flag alone. With a target of 5, steps at 3 and a counter now at 6,
// previousSteps becomes 3 and currentSteps 5, so HasPendingMissionProgress answers true until the
// summary is confirmed. A second call without new counts makes both values equal and ends that
// pending state.
void DailyMissionsManager::UpdatePostBingoProgress() {
    for (ActiveMissionData& mission : activeMissionsList) {
        if (mission.completed) continue;
        mission.previousSteps = mission.currentSteps;
        mission.currentSteps = StepsOf(mission);
    }
}

void DailyMissionsManager::MissionsSummaryActivated() {
    for (ActiveMissionData& mission : activeMissionsList) {
        // Marks the progress as seen: with both values equal, HasPendingMissionProgress no longer
        // reports the mission.
        mission.previousSteps = mission.currentSteps;
        if (mission.currentSteps == mission.missionSteps) mission.completed = true;
    }
}

// The counter is chosen by logic id, not by mission id, so several catalogue entries with
// different targets can follow the same counter. An unknown id gives 0, and as usable targets are
// above zero, such a mission never completes.
int DailyMissionsManager::GetDayCounter(const std::string& logicId) const {
    const MasterDataSaver* store = MasterDataSaver::Instance();
    if (!store) return 0;
    const Day& d = store->dailyMissionsData;
    if (logicId == "daily_mission_1") return d.dailyRoundsCompleted;
    if (logicId == "daily_mission_2") return d.dailyTotalBingos;
    if (logicId == "daily_mission_3") return d.dailyDaubedCells;
    if (logicId == "daily_mission_4") return d.dailyUsedPowerUps;
    if (logicId == "daily_mission_5") return d.dailyCraftedPieces;
    if (logicId == "daily_mission_6") return d.dailyOpenedChests;
    if (logicId == "daily_mission_7") return d.dailyCollectedHourlyBonus;
    if (logicId == "daily_mission_8") return d.dailyRoundsWithPowerUps;
    if (logicId == "daily_mission_9") return d.dailyRoundsWith4Cards;
    return 0;
}

void DailyMissionsManager::CallUpdateListener() {
    if (!updateListenerAction) return;
    // Runs a copy, because the listener may set a new updateListenerAction during the call and
    // would otherwise destroy the function being executed.
    auto listener = updateListenerAction;
    listener();
}

// ---- Claim ----

void DailyMissionsManager::MissionClaimed(int missionId, int flyingItemsCount, engine::Vec2 rewardIconPos) {
    auto it = std::find_if(activeMissionsList.begin(), activeMissionsList.end(),
                           [missionId](const ActiveMissionData& m) { return m.missionId == missionId; });
    // A second tap, or a row left over from an earlier day, pays nothing.
    if (it == activeMissionsList.end() || it->claimed) return;
    // Counted before this claim is marked, so a value of 2 means that this is the third. With only
    // two missions on the list it reaches 1 at most, and no key is given.
    const int claimedBefore = static_cast<int>(
        std::count_if(activeMissionsList.begin(), activeMissionsList.end(), [](const auto& m) { return m.claimed; }));
    it->claimed = true;
    // Copies out what is still needed; the row is not used again after the next line, so a
    // listener that alters the list cannot leave a stale iterator in use.
    const std::string rewardType = it->rewardType;
    const int amount = it->rewardAmount;
    // The claim goes into the record as well, because the list is rebuilt from it at the next
    // start and the mission would otherwise be payable again.
    if (MasterDataSaver* store = MasterDataSaver::Instance())
        for (int slot = 1; slot <= SLOTS; ++slot)
            if (ActiveId(store->dailyMissionsData, slot) == missionId) ClaimFlag(store->dailyMissionsData, slot) = true;
    std::string lower = rewardType;
    // The parameter is an unsigned char because std::tolower has undefined behaviour for negative
    // values, which a plain char may hold.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower == "tickets") {
        AnalyticsManager::RegisterCustomEvent(
            EventStringConstants::Event_EarnedTickets,
            {engine::AnalyticsParameter::Text(EventStringConstants::Param_Source, REWARD_SOURCE),
             engine::AnalyticsParameter::Integer(EventStringConstants::Param_Amount, amount)});
        if (CurrenciesManager* wallet = CurrenciesManager::Instance())
            wallet->AddTickets(amount, flyingItemsCount, rewardIconPos);
    }
    CallUpdateListener();
    progressSubmitPending = true;
    // Asked for after the flags are set and the tickets added, so that the claim and its payment
    // are both in place by then.
    AskForSave();
    // The key goes with the step to three claimed, so a day gives at most one.
    if (claimedBefore == SLOTS - 1)
        if (MysteryBoxesManager* boxes = MysteryBoxesManager::Instance()) boxes->AddKey();
}

// ---- Queries ----

int DailyMissionsManager::GetCompletedMissionsCount() const {
    return static_cast<int>(std::count_if(activeMissionsList.begin(), activeMissionsList.end(),
                                          [](const auto& m) { return m.completed || m.claimed; }));
}

// Needs both flags, unlike the count in MissionClaimed, which looks at the claim flag alone.
int DailyMissionsManager::GetClaimedMissionsCount() const {
    return static_cast<int>(std::count_if(activeMissionsList.begin(), activeMissionsList.end(),
                                          [](const auto& m) { return m.completed && m.claimed; }));
}

bool DailyMissionsManager::HasClaimPendingMissions() const {
    return std::any_of(activeMissionsList.begin(), activeMissionsList.end(),
                       [](const auto& m) { return m.completed && !m.claimed; });
}

bool DailyMissionsManager::HasPendingMissionProgress() const {
    return std::any_of(activeMissionsList.begin(), activeMissionsList.end(),
                       [](const auto& m) { return !m.completed && !m.claimed && m.previousSteps < m.currentSteps; });
}

bool DailyMissionsManager::HasActiveMissions() const {
    // Without this test an empty list would count zero claims, fewer than three, and pass for
    // active.
    if (activeMissionsList.empty()) return false;
    return std::count_if(activeMissionsList.begin(), activeMissionsList.end(),
                         [](const auto& m) { return m.claimed; }) < SLOTS;
}

// The first icon with a matching id wins; an id without an icon gives an empty string.
std::string DailyMissionsManager::GetMissionIconSprite(const std::string& logicId) const {
    for (const MissionIconSprites& icon : missionIconList)
        if (icon.id == logicId) return icon.sprite;
    return {};
}

std::string DailyMissionsManager::GetRewardIconSprite(const std::string& rewardType) const {
    for (const MissionRewardSprites& icon : missionRewardIconList)
        if (icon.id == rewardType) return icon.sprite;
    return {};
}

std::string DailyMissionsManager::GetCycleStartTimeString() const {
    return engine::formats::FormatDateTime(startTime, engine::formats::kDashed);
}

std::string DailyMissionsManager::CountdownText(float remainingSeconds) {
    // A day that is over (or a clock that has not caught up) reads zero, not a negative time.
    const double s = std::max(0.0, static_cast<double>(remainingSeconds));
    // For 90061 seconds the remainder within the day is 3661, which gives "1d 01h 01m". For 3725
    // seconds the second form gives "1h 02m 05s".
    const double inDay = std::fmod(s, 86400.0);
    // Each part is floored before printing because "%.0f" rounds to the nearest whole number: 5400
    // seconds are 1.5 hours and would otherwise show as 2h.
    char text[64];
    if (s > 86400)
        std::snprintf(text, sizeof text, "%.0fd %02.0fh %02.0fm", std::floor(s / 86400), std::floor(inDay / 3600),
                      std::floor(std::fmod(inDay, 3600) / 60));
    else
        std::snprintf(text, sizeof text, "%.0fh %02.0fm %02.0fs", std::floor(inDay / 3600),
                      std::floor(std::fmod(inDay, 3600) / 60), std::floor(std::fmod(std::fmod(inDay, 3600), 60)));
    return text;
}

// ---- The day ----

void DailyMissionsManager::TakeNewStartTime(engine::DateTime start) {
    startTime = start;
    missionsResetSubmitPending = true;
    if (MasterDataSaver* store = MasterDataSaver::Instance()) store->dailyMissionsTime = GetCycleStartTimeString();
    AskForSave();
}

// Looks for the start in the stored setting first, then in the record, and calculates it if the
// source it finds cannot be read. The start is then aligned and the reset time derived from it,
// and a day that is already over is reset at once.
void DailyMissionsManager::LoadCycle() {
    MasterDataSaver* store = MasterDataSaver::Instance();
    engine::StoredSettings* settings = engine::Services::Get<engine::StoredSettings>();
    bool loaded = false;
    if (settings && settings->HasKey(SAVED_LAST_RESET_TIME_KEY)) {
        const std::string text = settings->GetString(SAVED_LAST_RESET_TIME_KEY);
        GlobalVars::ShowLog("SAVED_LAST_RESET_TIME_KEY: " + text);
        // Deleted before the text is parsed, so that an unreadable value is not met again at the
        // next start.
        settings->DeleteKey(SAVED_LAST_RESET_TIME_KEY);
        settings->Save();
        if (auto parsed = ParseStartTime(text)) {
            TakeNewStartTime(*parsed);
            loaded = true;
        } else {
            engine::Log::Warning("unreadable " + std::string(SAVED_LAST_RESET_TIME_KEY) + " \"" + text +
                                 "\": the day's start is calculated");
        }
    } else if (store && !store->dailyMissionsTime.empty()) {
        const std::string text = store->dailyMissionsTime;
        GlobalVars::ShowLog("Server start time: " + text);
        if (auto parsed = ParseStartTime(text)) {
            // Assigned directly rather than through TakeNewStartTime, since the value came from
            // the record and needs neither saving nor submitting.
            startTime = *parsed;
            loaded = true;
        } else {
            engine::Log::Error("error parsing Daily Missions reset time from server");
        }
    }
    if (!loaded) CalculateStartTime();
    // Must come before CalculateResetTime, which derives the end of the day from startTime.
    ValidateStartTime();
    CalculateResetTime();
    if (ServerNow() > nextResetTime) ResetMissions();
}

void DailyMissionsManager::CalculateStartTime() {
    const engine::DateTime now = ServerNow();
    engine::DateTime start = now;
    if (!DevelopmentMode()) {
        // With a reset at 06:00 and the time now 04:00 on the 10th, this gives 06:00 on the 10th,
        // which is still ahead, so the start becomes 06:00 on the 9th. In development mode the
        // cycle simply starts now.
        start = now.Date() + ResetTimeOfDay();
        if (start > now) start = start - kDay;
    }
    GlobalVars::ShowLog("setting new startTime: " +
                        engine::formats::FormatDateTime(start, engine::formats::kServerTime));
    TakeNewStartTime(start);
}

// Moves a loaded start onto the configured time of day. With a reset at 06:00, a start of 04:30 on
// the 9th and the time now 20:00 that day, t is first 06:00 on the 9th, then goes back to the 8th
// because it lies after the stored start. The next reset is then 06:00 on the 9th, already past,
// so LoadCycle resets the missions.
void DailyMissionsManager::ValidateStartTime() {
    const engine::DateTime now = ServerNow();
    engine::DateTime t = startTime.Date() + ResetTimeOfDay();
    if (t > now) t = t - kDay;
    if (t + kDay < now) t = t + kDay;
    // Keeps an old start from being pulled forward. For a start at 06:00 on the 9th and a date now
    // of the 12th, the step above moves t to the 10th and this one returns it to the 9th, so the
    // day is still recognised as over.
    if (t > startTime) t = t - kDay;
    if (t == startTime) return;
    GlobalVars::ShowLog("Validated start time: " + LogTime(t));
    TakeNewStartTime(t);
}

void DailyMissionsManager::CalculateResetTime() {
    const engine::TimeSpan resetHour = ResetTimeOfDay();
    // Outside development mode the end is the configured time on the date after the start: a start
    // at 06:00 on the 9th ends at 06:00 on the 10th. Development cycles last nextCycleMinutes from
    // the start instead.
    nextResetTime = DevelopmentMode() ? startTime + engine::TimeSpan::FromMinutes(nextCycleMinutes)
                                      : (startTime + kDay).Date() + resetHour;
    GlobalVars::ShowLog("resetHour: " + engine::formats::FormatTimeSpan(resetHour));
    GlobalVars::ShowLog("nextResetDateTime: " + LogTime(nextResetTime));
}

// The start has to be set first, since the reset time is calculated from it.
void DailyMissionsManager::NewCycleStart() {
    CalculateStartTime();
    CalculateResetTime();
}

void DailyMissionsManager::StartCountDown() {
    // Taken before counting begins, so that Update does not run down a value left from the
    // previous day.
    RecomputeRemainingSeconds();
    countdownRunning = true;
}

// Reads the clock afresh, which removes any drift gathered by subtracting frame times. The result
// is negative once the day is over.
void DailyMissionsManager::RecomputeRemainingSeconds() {
    missionsRemainingSeconds = static_cast<float>((nextResetTime - ServerNow()).TotalSeconds());
}

// The counters are cleared and the new set drawn before the listeners run, so they find the new
// missions in the list. The cycle is then started again and the countdown recomputed from it last.
void DailyMissionsManager::ResetMissions() {
    GlobalVars::ShowLog("start missions reset");
    countdownRunning = false;
    ResetMissionsProgress();
    BuildNewMissions();
    CallUpdateListener();
    if (resetListenerAction) {
        // Copied for the same reason as in CallUpdateListener: the listener may replace itself
        // while it runs.
        auto listener = resetListenerAction;
        listener();
    }
    NewCycleStart();
    StartCountDown();
    AskForSave();
}

void DailyMissionsManager::Update(float dt) {
    // Handled before the checks below, so a recomputation asked for on focus still happens while
    // the countdown is stopped or a recovery is under way.
    if (recomputeNextFrame_) {
        recomputeNextFrame_ = false;
        if (isReady) RecomputeRemainingSeconds();
    }
    const GlobalVars* globals = GlobalVars::Instance();
    if (!countdownRunning || (globals && globals->BWhileRecovery)) return;
    missionsRemainingSeconds -= dt;
    // The count only decides when to look at the clock, and the clock decides whether the day is
    // over. If the summed frame times reach -0.1 while the clock is still 2 seconds short, nothing
    // is reset yet and the text shows zero until the clock has passed the reset time.
    if (missionsRemainingSeconds < 0 && nextResetTime < ServerNow()) ResetMissions();
}

void DailyMissionsManager::OnApplicationPause(bool paused) {
    // Frame times may not cover the time spent paused, so the remaining seconds are taken from the
    // clock again on return.
    if (!paused && isReady) RecomputeRemainingSeconds();
}

void DailyMissionsManager::OnApplicationFocus(bool focused) {
    // The server clock is corrected in the focus frame itself; the count follows it a frame later.
    if (focused) recomputeNextFrame_ = true;
}
