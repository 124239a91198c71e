// The day's three missions and the nine per-day counters of the player record that a round feeds.
#pragma once

#include <string>
#include <vector>

#include "core/BaseManager.h"
#include "core/CycleTime.h"
#include "core/UserRequest.h"
#include "engagement/ActiveMissionData.h"

class DailyMissionsManager : public BaseManager<DailyMissionsManager> {
  public:
    bool isReady = false;
    bool missionsResetSubmitPending = false;
    bool progressSubmitPending = false;

    std::vector<ActiveMissionData> activeMissions;
    std::chrono::sys_seconds cycleStartTime{};

    // The start's last step: the day's missions and the start of their cycle are in place.
    void SetUpMissions(std::vector<ActiveMissionData> missions, std::chrono::sys_seconds cycleStart);

    void RegisterCellDaub();
    void RegisterNewBingo(int bingoCount);
    void RegisterPowerUpUsed();
    void RegisterRoundCompleted();
    void RegisterRoundCompletedWithPowerUps();
    void RegisterRoundCompletedWith4Cards();
    void RegisterPostBingoChestOpen(int chestAmount);
    // A piece crafted outside a round: the missions follow the new count at once.
    void RegisterPieceCrafted();
    // An hourly bonus collected: the missions follow the new count at once.
    void RegisterHourlyBonusCollected();
    void UpdatePostBingoProgress();
    // The day counter a mission's logic id follows; 0 for an unknown id.
    int GetDayCounter(const std::string& logicId) const;

    bool DataSubmitPending() const { return missionsResetSubmitPending || progressSubmitPending; }
    void SetDataSubmitted() { missionsResetSubmitPending = progressSubmitPending = false; }
    // "yyyy-MM-dd HH:mm:ss"
    std::string GetCycleStartTimeString() const;
    // The record changed under the manager (the lobby's resync): the missions follow it again.
    void ReloadPlayerData();
    // A mission not claimed yet has moved on since the player last saw it.
    bool HasPendingMissionProgress() const;

  private:
    void RecomputeStepsNow();
    void AddToCounter(int UserRequest::DailyMissionsData::*counter, int amount);
};
