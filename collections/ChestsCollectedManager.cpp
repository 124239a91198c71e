#include "collections/ChestsCollectedManager.h"

#include <algorithm>

#include "core/MasterDataSaver.h"
#include "core/SaturatingMath.h"
#include "platform/device.h"

namespace {

// The server clock when wired, else the device's universal time, else the given fallback.
engine::DateTime Now(const std::function<engine::DateTime()>& serverTime, engine::DateTime fallback) {
    if (serverTime) return serverTime();
    if (auto* device = engine::Services::Get<engine::Device>()) return device->UtcNow();
    return fallback;
}

}  // namespace

void ChestsCollectedManager::SetCycleStart(engine::DateTime start) {
    cycleStartTime = start;
    nextResetTime = start + engine::TimeSpan::FromMinutes(CYCLE_MINUTES);
    chestTimeResetSubmitPending = true;
    if (MasterDataSaver* store = MasterDataSaver::Instance())
        store->chestTreasuresLastResetTime = GetCycleStartTimeString();
}

void ChestsCollectedManager::Configure(int chestsPerDay, engine::DateTime cycleStart) {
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
    SetCycleStart(Now(serverTime, cycleStartTime));
    chestCountSubmitPending = true;
    if (store) store->saveDataToStoredSettings();
    if (onLimitResetCallback) onLimitResetCallback();
}

engine::TimeSpan ChestsCollectedManager::GetTimeUntilReset() const {
    const engine::DateTime now = Now(serverTime, cycleStartTime);
    const engine::TimeSpan left = nextResetTime - now;
    return left.ticks < 0 ? engine::TimeSpan{} : left;
}

std::string ChestsCollectedManager::GetCycleStartTimeString() const {
    return engine::formats::FormatDateTime(cycleStartTime, engine::formats::kDashed);
}
