// Makes the lobby's popups on its popup canvas and records which are open.
#pragma once

#include <functional>
#include <set>
#include <string>

#include "platform/engine.h"

class CollectionsRoomPopupsManager : public engine::Behaviour {
public:
    static constexpr const char* BUY_TICKETS_POPUP = "BuyTicketsPopup";
    static constexpr const char* BUY_COINS_POPUP = "BuyCoinsPopup";
    static constexpr const char* POWER_UP_SELECTOR_POPUP = "PowerUpSelectorScreen";
    static constexpr const char* POWER_UP_DEMO_POPUP = "PowerUpDemoScreen";

    std::set<std::string> openPopups;
    std::string selectorPowerUpId;
    std::function<void()> storeButtonCallback;
    std::function<void()> exitCallback;

    void ShowBuyTicketsPopup(std::function<void()> onStoreButton);
    void ShowBuyCoinsPopup(std::function<void()> onStoreButton, std::function<void()> onExit);
    void ShowPowerUpSelectorScreen(const std::string& selectedPowerUpId, std::function<void()> onExit);
    void ShowPowerUpDemoScreen(std::function<void()> onExit);
    // A popup finished its exit: it is recorded closed and its exit callback runs.
    void OnPopupClosed(const std::string& popup);
};
