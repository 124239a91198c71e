#include "lobby/CollectionsRoomPopupsManager.h"

void CollectionsRoomPopupsManager::ShowBuyTicketsPopup(std::function<void()> onStoreButton) {
    openPopups.insert(BUY_TICKETS_POPUP);
    storeButtonCallback = std::move(onStoreButton);
}

void CollectionsRoomPopupsManager::ShowBuyCoinsPopup(std::function<void()> onStoreButton, std::function<void()> onExit) {
    openPopups.insert(BUY_COINS_POPUP);
    storeButtonCallback = std::move(onStoreButton);
    exitCallback = std::move(onExit);
}

void CollectionsRoomPopupsManager::ShowPowerUpSelectorScreen(const std::string& selectedPowerUpId, std::function<void()> onExit) {
    openPopups.insert(POWER_UP_SELECTOR_POPUP);
    selectorPowerUpId = selectedPowerUpId;
    exitCallback = std::move(onExit);
}

void CollectionsRoomPopupsManager::ShowPowerUpDemoScreen(std::function<void()> onExit) {
    openPopups.insert(POWER_UP_DEMO_POPUP);
    exitCallback = std::move(onExit);
}

void CollectionsRoomPopupsManager::OnPopupClosed(const std::string& popup) {
    openPopups.erase(popup);
    auto callback = std::move(exitCallback);
    exitCallback = nullptr;
    if (callback) callback();
}
