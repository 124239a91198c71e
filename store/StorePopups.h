// The store screen and the popups that sell: quick buys of tickets and coins for gems, real-money gems,
// the purchase confirmation, the offers panel of the lobby and the two offer popups.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/widgets/SmallPopup.h"

class StoreScreenManager : public SmallPopup {
  public:
    static constexpr int TICKETS_TAB = 1;
    static constexpr int COINS_TAB = 2;
    static constexpr int GEMS_TAB = 3;

    std::function<void()> purchaseStartedCallback;
    std::function<void()> purchaseFinishedCallback;
    std::function<void()> purchaseConfirmedCallback;
    int selectedTab = TICKETS_TAB;
    bool cardsBuilt = false;

    // Gems for 3, coins for 2, tickets for anything else.
    static int TabFor(int preSelectedTab);
    void Init(int preSelectedTab);
    void OnCurrencyHudClicked(int preSelectedTab);
    void SelectTab(int tab);

  protected:
    void Layout() override;
};

// Three gem offers of tickets (or coins); a buy without enough gems leaves for the gems popup.
class QuickBuyPopupScript : public SmallPopup {
  public:
    struct Offer {
        int quantity = 0;
        int gems = 0;
    };
    std::function<void()> noEnoughGemsCallback;
    std::function<void()> storeButtonCallback;
    std::vector<Offer> offers;

    QuickBuyPopupScript() { enterOnStart = false; }
    void Init(std::function<void()> noEnoughGems, std::function<void()> storeButton);
    void OnBuyButtonClicked(int index);
    void OnStoreButtonClicked();

  protected:
    void Layout() override;
    virtual bool SellsTickets() const = 0;
};

class BuyTicketsPopupScript : public QuickBuyPopupScript {
  protected:
    bool SellsTickets() const override { return true; }
};

class BuyCoinsPopupScript : public QuickBuyPopupScript {
  protected:
    bool SellsTickets() const override { return false; }
};

class BuyGemsPopupScript : public SmallPopup {
  public:
    std::function<void()> purchaseStartedCallback;
    std::function<void()> purchaseFinishedCallback;
    std::function<void()> purchaseConfirmedCallback;
    std::function<void()> storeButtonCallback;

    BuyGemsPopupScript() { enterOnStart = false; }
    void Init();
    void OnStoreButtonClicked();

  protected:
    void Layout() override;
};

class PurchaseConfirmationPopupScript : public SmallPopup {
  protected:
    void Layout() override;
};

class SpecialOffersPanelScript : public engine::Behaviour {
  public:
    engine::Weak<engine::ScreenObject> welcomePackPanel;
    engine::Weak<engine::ScreenObject> dailyBundlePanel;
    std::function<void()> dailyBundleButtonClickedCallback;
    std::function<void()> welcomePackButtonClickedCallback;

    void Init();
    void OnDailyBundleButtonClicked();
    void OnWelcomePackButtonClicked();
};

class OfferPopupScript : public SmallPopup {
  public:
    std::function<void()> purchaseStartedCallback;
    std::function<void()> purchaseFinishedCallback;
    std::function<void()> purchaseConfirmedCallback;

    void SetPurchaseFlowCallbacks(std::function<void()> started, std::function<void()> finished,
                                  std::function<void()> confirmed);
};

class WelcomePackPopupScript : public OfferPopupScript {
  public:
    void Init();
};

class DailyBundlePopupScript : public OfferPopupScript {
  public:
    void Init();
};
