#include "engagement/MysteryBoxesManager.h"

#include "core/MasterDataSaver.h"
#include "core/ServerTimeManager.h"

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

bool MysteryBoxesManager::CanOpenMysteryBoxes() const {
    if (!isReady || GetCollectedKeys() <= 0) return false;
    const ServerTimeManager* clock = ServerTimeManager::Instance();
    if (!clock) return false;
    return ToSysSeconds(clock->serverTime) >= cycleStartTime + std::chrono::days(7);
}

int MysteryBoxesManager::GetCollectedKeys() const {
    const MasterDataSaver* store = MasterDataSaver::Instance();
    return store ? store->dailyMissionsData.dailyMissionsKeys : 0;
}

void MysteryBoxesManager::SetOpeningAvailableListener(std::function<void()> listener) {
    mysteryBoxesOpeningListener = std::move(listener);
    openingWasAvailable_ = CanOpenMysteryBoxes();
}

void MysteryBoxesManager::Update(float) {
    const bool available = CanOpenMysteryBoxes();
    const bool becameAvailable = available && !openingWasAvailable_;
    openingWasAvailable_ = available;
    if (becameAvailable && mysteryBoxesOpeningListener) {
        auto listener = mysteryBoxesOpeningListener;
        listener();
    }
}
