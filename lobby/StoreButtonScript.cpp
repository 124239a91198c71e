/*
 * Feeds the countdown button from the hourly bonus manager, looked up afresh on each call.
 */
#include "lobby/StoreButtonScript.h"

#include "engagement/HourlyBonusManager.h"

bool StoreButtonScript::SourceAvailable() const {
    const HourlyBonusManager* bonus = HourlyBonusManager::Instance();
    return bonus && bonus->IsBonusAvailable();
}

std::string StoreButtonScript::SourceCountdown() const {
    const HourlyBonusManager* bonus = HourlyBonusManager::Instance();
    return bonus ? bonus->GetCountdownString() : HourlyBonusManager::CountdownText(0);
}

std::function<void()>* StoreButtonScript::ListenerSlot() const {
    HourlyBonusManager* bonus = HourlyBonusManager::Instance();
    // Points into the manager, so it must not be kept beyond the manager's life.
    return bonus ? &bonus->storeButtonListener : nullptr;
}
