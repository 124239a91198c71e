#include "engagement/MysteryBoxesManager.h"

#include "core/MasterDataSaver.h"

void MysteryBoxesManager::SetUpCycle(std::chrono::sys_seconds cycleStart) {
    MasterDataSaver* store = MasterDataSaver::Instance();
    if (store && store->LoadingStateListener) store->LoadingStateListener("Initializing mystery boxes");
    cycleStartTime = cycleStart;
    mysteryBoxesResetSubmitPending = true;
    ReloadPlayerData();
    isReady = true;
}

void MysteryBoxesManager::ReloadPlayerData() {
    MasterDataSaver* store = MasterDataSaver::Instance();
    if (!store) return;
    int& keys = store->dailyMissionsData.dailyMissionsKeys;
    if (keys > MAX_KEYS) {
        keys = MAX_KEYS;
        mysteryBoxesKeySubmitPending = true;
    }
}

std::string MysteryBoxesManager::GetCycleStartTimeString() const { return FormatCycleTime(cycleStartTime); }
