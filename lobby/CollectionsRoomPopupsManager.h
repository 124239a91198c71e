// Makes the lobby's popups on its popup canvas and records which are open.
#pragma once

#include <functional>
#include <set>
#include <string>

#include "platform/engine.h"
#include "round/PowerUpType.h"

class PowerUpSelectorScreenManager;
class PowerUpDemoScreenScript;

class CollectionsRoomPopupsManager : public engine::Behaviour {
  public:
    static constexpr const char* BUY_TICKETS_POPUP = "BuyTicketsPopup";
    static constexpr const char* BUY_COINS_POPUP = "BuyCoinsPopup";
    static constexpr const char* POWER_UP_SELECTOR_POPUP = "PowerUpSelectorScreen";
    static constexpr const char* POWER_UP_DEMO_POPUP = "PowerUpDemoScreen";

    // Where the popups are made, and their templates.
    engine::ScreenObject* popupCanvas = nullptr;
    engine::Prefab buyTicketsPopupTemplate, buyCoinsPopupTemplate, powerUpSelectorTemplate, powerUpDemoTemplate;

    std::set<std::string> openPopups;
    // The store buttons of the two quick-buy popups, and the buy-coins popup's exit.
    std::function<void()> storeButtonCallback;
    std::function<void()> exitCallback;
    engine::Weak<PowerUpSelectorScreenManager> powerUpSelector;
    engine::Weak<PowerUpDemoScreenScript> powerUpDemo;

    void ShowBuyTicketsPopup(std::function<void()> onStoreButton);
    void ShowBuyCoinsPopup(std::function<void()> onStoreButton, std::function<void()> onExit);
    void ShowPowerUpSelectorScreen(PowerUpType selectedPowerUpId, std::function<void()> onExit);
    void ShowPowerUpDemoScreen(std::function<void()> onExit);
    // A quick-buy popup finished its exit: it is recorded closed and its exit callback runs.
    void OnPopupClosed(const std::string& popup);

  private:
    void StartSelectorTutorial(PowerUpSelectorScreenManager* selector, PowerUpType newPowerUp);
};
