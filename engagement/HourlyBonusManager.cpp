#include "engagement/HourlyBonusManager.h"

#include "core/MasterDataSaver.h"

void HourlyBonusManager::Configure(int hourlyBonusTimeMinutes, int hourlyBonusTicketsReward) {
    bonusTimeMinutes = hourlyBonusTimeMinutes;
    ticketsReward = hourlyBonusTicketsReward;
    ReloadPlayerData();
    isReady = true;
}

void HourlyBonusManager::ReloadPlayerData() {
    MasterDataSaver* store = MasterDataSaver::Instance();
    lastCollectedTime = store ? ParseInvariantDateTime(store->bonusConsumeDateTimeAsStr) : std::nullopt;
}
