#include "engagement/DailyMissionsManager.h"

#include <algorithm>

#include "core/MasterDataSaver.h"
#include "core/SaturatingMath.h"

using Day = UserRequest::DailyMissionsData;

void DailyMissionsManager::SetUpMissions(std::vector<ActiveMissionData> missions, std::chrono::sys_seconds cycleStart) {
    activeMissions = std::move(missions);
    cycleStartTime = cycleStart;
    missionsResetSubmitPending = true;
    progressSubmitPending = true;
    isReady = true;
}

void DailyMissionsManager::AddToCounter(int Day::*counter, int amount) {
    MasterDataSaver* store = MasterDataSaver::Instance();
    if (!store) return;
    int& value = store->dailyMissionsData.*counter;
    value = SaturatingAdd(value, amount);
    progressSubmitPending = true;
}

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
    RecomputeStepsNow();
}

void DailyMissionsManager::RegisterHourlyBonusCollected() {
    AddToCounter(&Day::dailyCollectedHourlyBonus, 1);
    RecomputeStepsNow();
}

void DailyMissionsManager::RecomputeStepsNow() {
    // Only the steps move: what the player has not seen yet stays between previousSteps and steps.
    for (ActiveMissionData& mission : activeMissions)
        if (!mission.IsCompleted()) mission.steps = std::min(mission.missionSteps, GetDayCounter(mission.logicId));
}

int DailyMissionsManager::GetDayCounter(const std::string& logicId) const {
    MasterDataSaver* store = MasterDataSaver::Instance();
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

void DailyMissionsManager::UpdatePostBingoProgress() {
    for (ActiveMissionData& mission : activeMissions) {
        if (mission.IsCompleted()) continue;
        mission.previousSteps = mission.steps;
        mission.steps = std::min(mission.missionSteps, GetDayCounter(mission.logicId));
    }
}

void DailyMissionsManager::ReloadPlayerData() {
    for (ActiveMissionData& mission : activeMissions) {
        mission.steps = std::min(mission.missionSteps, GetDayCounter(mission.logicId));
        mission.previousSteps = mission.steps;
    }
}

std::string DailyMissionsManager::GetCycleStartTimeString() const { return FormatCycleTime(cycleStartTime); }

bool DailyMissionsManager::HasPendingMissionProgress() const {
    for (const ActiveMissionData& m : activeMissions)
        if (!m.claimed && m.previousSteps < m.steps) return true;
    return false;
}
