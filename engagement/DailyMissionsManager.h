// The day's three missions: drawn from the "daily_missions" catalogue, one per slot, they follow the nine
// per-day counters of the player record up to their targets and are claimed for tickets; the claim that
// leaves all three claimed earns a mystery-box key. The day starts at the configured time of day on the
// server clock; at its end the counters and claims are cleared and a new set is drawn. No request of its
// own: two submit flags tell the player sync what to upload.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/BaseManager.h"
#include "core/DailyMissionsData.h"
#include "core/PendingChanges.h"
#include "core/SubmitPendingFlag.h"
#include "core/UserRequest.h"
#include "engagement/ActiveMissionData.h"
#include "platform/formats.h"
#include "platform/tasks.h"
#include "platform/types.h"

struct MissionIconSprites {
    std::string id;  // logic id
    std::string sprite;
};

struct MissionRewardSprites {
    std::string id;  // reward type
    std::string sprite;
};

class DailyMissionsManager : public BaseManager<DailyMissionsManager> {
  public:
    // An earlier edition's stored cycle start: read once, then deleted.
    static constexpr const char* SAVED_LAST_RESET_TIME_KEY = "daily_missions_last_reset_time";
    static constexpr float DAY_MINUTES = 1440;
    static constexpr int SLOTS = 3;
    static constexpr const char* REWARD_SOURCE = "daily_missions";

    DailyMissionsData missionsData;
    std::vector<ActiveMissionData> activeMissionsList;
    engine::DateTime startTime;
    engine::DateTime nextResetTime;
    std::function<void()> updateListenerAction;
    std::function<void()> resetListenerAction;
    std::vector<MissionIconSprites> missionIconList;
    std::vector<MissionRewardSprites> missionRewardIconList;
    bool countdownRunning = false;
    float missionsRemainingSeconds = 0;
    float nextCycleMinutes = DAY_MINUTES;
    bool isReady = false;
    SubmitPendingFlag missionsResetSubmitPending{PendingFlagNames::MISSIONS_RESET};
    SubmitPendingFlag progressSubmitPending{PendingFlagNames::MISSIONS_PROGRESS};

    // Counters fed by the round, the crafting popup and the hourly bonus; none saves (the caller does).
    void RegisterRoundCompleted();
    void RegisterRoundCompletedWithPowerUps();
    void RegisterRoundCompletedWith4Cards();
    void RegisterNewBingo(int bingoCount);
    void RegisterCellDaub();
    void RegisterPowerUpUsed();
    void RegisterPostBingoChestOpen(int chestAmount);
    // A piece crafted outside a round: a mission it completes is completed at once.
    void RegisterPieceCrafted();
    // An hourly bonus collected: a mission it completes is completed at once.
    void RegisterHourlyBonusCollected();

    // After a round: the steps move, but what the round reached is completed only once the after-round
    // summary has shown it.
    void UpdatePostBingoProgress();
    // The after-round summary continued: what stands at its target is completed.
    void MissionsSummaryActivated();
    // Pays the mission's tickets (flying from `rewardIconPos`) once; the third claim of the day earns a key.
    void MissionClaimed(int missionId, int flyingItemsCount, engine::Vec2 rewardIconPos);

    std::vector<ActiveMissionData>& GetActiveMissions() { return activeMissionsList; }
    const std::vector<ActiveMissionData>& GetActiveMissions() const { return activeMissionsList; }
    // Completed or claimed.
    int GetCompletedMissionsCount() const;
    // Completed and claimed.
    int GetClaimedMissionsCount() const;
    bool HasClaimPendingMissions() const;
    // A mission neither completed nor claimed has moved on since the player last saw it.
    bool HasPendingMissionProgress() const;
    bool HasActiveMissions() const;
    engine::DateTime GetNextResetTime() const { return nextResetTime; }
    // "1d 01h 01m" above a day, else "1h 02m 05s"; never below zero.
    std::string GetCountdownString() const { return CountdownText(missionsRemainingSeconds); }
    static std::string CountdownText(float remainingSeconds);
    // "yyyy-MM-dd HH:mm:ss"
    std::string GetCycleStartTimeString() const;
    bool DataSubmitPending() const { return missionsResetSubmitPending || progressSubmitPending; }
    void SetDataSubmitted() { missionsResetSubmitPending = progressSubmitPending = false; }
    void SetUpdateHudListener(std::function<void()> listener) { updateListenerAction = std::move(listener); }
    void SetMissionsResetListener(std::function<void()> listener) { resetListenerAction = std::move(listener); }
    void StopCountDown() { countdownRunning = false; }
    // The lobby's resynchronisation hook: the missions are read from the record only at start.
    void ReloadPlayerData() {}
    std::string GetMissionIconSprite(const std::string& logicId) const;
    std::string GetRewardIconSprite(const std::string& rewardType) const;
    // The day counter a logic id follows; 0 for an unknown id.
    int GetDayCounter(const std::string& logicId) const;

    void Start() override;
    void Update(float dt) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;

  private:
    engine::Task WaitForSettings();
    void StartUp();
    void LoadActiveMissions();
    void BuildNewMissions();
    void ResetMissionsProgress();
    // After a piece or an hourly bonus: what reaches its target is completed at once.
    void UpdateImmediateProgress();
    void LoadCycle();
    void CalculateStartTime();
    void ValidateStartTime();
    void CalculateResetTime();
    void NewCycleStart();
    void StartCountDown();
    void ResetMissions();
    void RecomputeRemainingSeconds();
    // Every change of the start goes into the record before the save, so that a restart without the
    // backend finds the current day.
    void TakeNewStartTime(engine::DateTime start);
    void AddToCounter(int UserRequest::DailyMissionsData::*counter, int amount);
    int StepsOf(const ActiveMissionData& mission) const;
    ActiveMissionData MakeMission(const DailyMissionsData::MissionData& entry, int slot) const;
    void CallUpdateListener();
    bool recomputeNextFrame_ = false;
};
