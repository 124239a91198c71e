#include "collections/ChestsCollectedManager.h"

#include <algorithm>

#include "core/MasterDataSaver.h"
#include "core/SaturatingMath.h"

void ChestsCollectedManager::SetCycleStart(std::chrono::sys_seconds start) {
    cycleStartTime = start;
    nextResetTime = start + std::chrono::minutes(CYCLE_MINUTES);
    chestTimeResetSubmitPending = true;
    if (MasterDataSaver* store = MasterDataSaver::Instance())
        store->chestTreasuresLastResetTime = GetCycleStartTimeString();
}

void ChestsCollectedManager::Configure(int chestsPerDay, std::chrono::sys_seconds cycleStart) {
    maxChestsPerDay = chestsPerDay;
    SetCycleStart(cycleStart);
    isReady = true;
}

bool ChestsCollectedManager::CanCollectChests() const {
    const MasterDataSaver* store = MasterDataSaver::Instance();
    return store && store->chestsCollectedCount < maxChestsPerDay;
}

int ChestsCollectedManager::GetCollectedChestCount() const {
    const MasterDataSaver* store = MasterDataSaver::Instance();
    return store ? std::min(store->chestsCollectedCount, maxChestsPerDay) : 0;
}

void ChestsCollectedManager::SetOpenedChests(int amount) {
    MasterDataSaver* store = MasterDataSaver::Instance();
    if (!store) return;
    store->chestsCollectedCount = SaturatingAdd(store->chestsCollectedCount, amount);
    chestCountSubmitPending = true;
    store->saveDataToStoredSettings();
}

void ChestsCollectedManager::ResetChestLimit() {
    MasterDataSaver* store = MasterDataSaver::Instance();
    if (store) store->chestsCollectedCount = 0;
    SetCycleStart(CycleNow(serverTime, cycleStartTime));
    chestCountSubmitPending = true;
    if (store) store->saveDataToStoredSettings();
    if (onLimitResetCallback) onLimitResetCallback();
}

std::chrono::seconds ChestsCollectedManager::GetTimeUntilReset() const {
    const std::chrono::seconds left = nextResetTime - CycleNow(serverTime, cycleStartTime);
    return left.count() < 0 ? std::chrono::seconds{0} : left;
}

std::string ChestsCollectedManager::GetCycleStartTimeString() const {
    return FormatCycleTime(cycleStartTime);
}
