// The popups that sell: quick buys of tickets and coins for gems, real-money gems,
// the purchase confirmation, the offers panel of the lobby and the two offer popups.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/StoreData.h"
#include "core/widgets/SmallPopup.h"
#include "platform/types.h"
#include "store/SpecialSalesManager.h"
#include "store/StoreScreenManager.h"

// The quick-buy popups: three packs in rows 1 to 3, each with its amount, its price on the buy button
// and its picture, a visit-store button and a close button.
class QuickBuyPopupScript : public SmallPopup {
  public:
    static constexpr int ROWS = 3;
    static constexpr int FLYING_ICONS = 10;

    engine::Weak<engine::ScreenObject> itemTransform1;
    engine::Weak<engine::ScreenObject> itemTransform2;
    engine::Weak<engine::ScreenObject> itemTransform3;
    // The five pack pictures, chosen by the pack's name ("<Kind> 1" to "<Kind> 5").
    std::string pack1Sprite, pack2Sprite, pack3Sprite, pack4Sprite, pack5Sprite;
    std::function<void()> storeButtonCallback;

    QuickBuyPopupScript() { enterOnStart = false; }
    void OnVisitStoreButtonClicked();
    void OnCloseButtonPressed() { Close(); }
    void OnCloseButtonClicked() override { OnCloseButtonPressed(); }
    // Row 1 to 3; nullptr for any other number.
    engine::ScreenObject* ItemTransform(int row) const;
    // The picture of a pack name: "Coins 3" with prefix "Coins" gives pack3Sprite; anything else none.
    std::string PackSprite(const std::string& packName, const std::string& prefix) const;
    // Gem prices of coins and tickets drop their fraction: 3.9 costs 3.
    static int GemsPrice(double gems);

  protected:
    void Layout() override;
    virtual std::string PicturePrefix() const = 0;
    // Shows a row, or hides it when `shown` is false (an offer list too short, a missing pack).
    void FillRow(int row, bool shown, const std::string& amount, const std::string& price, const std::string& packName);
};

// Coins or tickets for gems. Without enough gems the popup leaves and calls `noEnoughGemsCallback`.
class GemsSpendPopupScript : public QuickBuyPopupScript {
  public:
    static constexpr float EXIT_AFTER_PURCHASE_SECONDS = 0.2f;
    std::function<void()> noEnoughGemsCallback;

    void Init(std::function<void()> noEnoughGems, std::function<void()> storeButton);
    void OnItemBuyButtonClicked(int itemIndex);

  protected:
    virtual bool SellsTickets() const = 0;
    virtual std::vector<std::string>& OffersIds() = 0;
    virtual const std::vector<std::string>& OffersIds() const = 0;
    std::string PicturePrefix() const override { return SellsTickets() ? "Tickets" : "Coins"; }

  private:
    struct Pack {
        std::string name;
        int quantity = 0;
        int gems = 0;
    };
    std::optional<Pack> Offer(int itemIndex) const;
    bool bought_ = false;
};

class BuyCoinsPopupScript : public GemsSpendPopupScript {
  public:
    std::vector<std::string> coinsOffersIds;

  protected:
    bool SellsTickets() const override { return false; }
    std::vector<std::string>& OffersIds() override { return coinsOffersIds; }
    const std::vector<std::string>& OffersIds() const override { return coinsOffersIds; }
};

class BuyTicketsPopupScript : public GemsSpendPopupScript {
  public:
    std::vector<std::string> ticketsOffersIds;

  protected:
    bool SellsTickets() const override { return true; }
    std::vector<std::string>& OffersIds() override { return ticketsOffersIds; }
    const std::vector<std::string>& OffersIds() const override { return ticketsOffersIds; }
};

// Gems for real money. The purchase is credited by the purchasing manager; this popup shows it arrive.
class BuyGemsPopupScript : public QuickBuyPopupScript {
  public:
    static constexpr float PURCHASE_START_DELAY = 0.25f;
    static constexpr float FINISHED_DELAY = 0.5f;
    static constexpr float GEMS_DELAY = 0.25f;
    static constexpr float EXIT_DELAY = 0.55f;

    std::function<void()> purchaseStartedCallback;
    std::function<void()> purchaseFinishedCallback;
    std::function<void()> purchaseConfirmedCallback;
    std::vector<std::string> gemsOffersIds;

    void Init();
    void SetStorePurchaseStartedCallback(std::function<void()> callback) {
        purchaseStartedCallback = std::move(callback);
    }
    void SetStorePurchaseFinishedCallback(std::function<void()> callback) {
        purchaseFinishedCallback = std::move(callback);
    }
    void SetStorePurchaseConfirmedCallback(std::function<void()> callback) {
        purchaseConfirmedCallback = std::move(callback);
    }
    void SetOnStoreButtonClickedCallback(std::function<void()> callback) { storeButtonCallback = std::move(callback); }
    void OnItemBuyButtonClicked(int itemIndex);
    // The row's position on screen; the zero position for any number but 1 to 3.
    engine::Vec2 GetCardRewardPosition(int cardIndex) const;
    bool PurchaseRunning() const { return purchaseRunning_; }
    // Fills the rows again once a store that was down comes up.
    void Update(float dt) override;

  protected:
    std::string PicturePrefix() const override { return "Gems"; }

  private:
    void OnPurchaseResult(bool completed, int itemIndex, const std::string& androidId, int quantity);
    bool purchaseRunning_ = false;
    bool storeUnavailable_ = false;
};

class PurchaseConfirmationPopupScript : public SmallPopup {
  public:
    void OnContinueButtonClicked() { Close(); }

  protected:
    void Layout() override;
};

// The lobby's offers panel: one button per offer with its countdown; the daily bundle's button wears the
// active bundle's pictures.
class SpecialOffersPanelScript : public engine::Behaviour {
  public:
    engine::Weak<engine::ScreenObject> welcomePackPanel;
    engine::Weak<engine::ScreenObject> dailyBundlePanel;
    engine::Weak<engine::Button> dailyBundleButton;
    engine::Weak<engine::Text> welcomePackCountdownText;
    engine::Weak<engine::Text> dailyBundleCountdownText;
    std::function<void()> welcomePackButtonClickedCallback;
    std::function<void()> dailyBundleButtonClickedCallback;
    engine::Weak<SpecialSalesManager> specialSalesManager;
    std::string coinCruiseBundleNormalButtonSprite = "offer_cruise_button";
    std::string coinCruiseBundlePressedButtonSprite = "offer_cruise_button_pressed";
    std::string ticketTourNormalButtonSprite = "offer_tour_button";
    std::string ticketTourPressedButtonSprite = "offer_tour_button_pressed";
    std::string starterBundleNormalButtonSprite = "offer_starter_button";
    std::string starterBundlePressedButtonSprite = "offer_starter_button_pressed";
    std::string bundleBonanzaNormalButtonSprite = "offer_bonanza_button";
    std::string bundleBonanzaPressedButtonSprite = "offer_bonanza_button_pressed";
    std::string gemJourneyNormalButtonSprite = "offer_journey_button";
    std::string gemJourneyPressedButtonSprite = "offer_journey_button_pressed";
    // The daily button's pressed-state picture.
    std::string dailyBundlePressedSprite;
    float updateTimer = 0;

    void Init();
    void UpdatePanelState();
    void UpdateTimersTexts();
    void SetWelcomePackButtonCallback(std::function<void()> callback) {
        welcomePackButtonClickedCallback = std::move(callback);
    }
    void SetDailyBundleButtonCallback(std::function<void()> callback) {
        dailyBundleButtonClickedCallback = std::move(callback);
    }
    void OnWelcomePackButtonClicked();
    void OnDailyBundleButtonClicked();
    void Update(float dt) override;
    void OnDestroy() override;

    // The panel's two buttons and their countdowns under `panel`; the taps are the caller's to wire.
    static SpecialOffersPanelScript* Build(engine::ScreenObject& panel, engine::Button** welcomeButton,
                                           engine::Button** dailyButton);

  private:
    bool bound_ = false;
};

// What both offer popups share: the three currency rows with their amounts, the discount badge, the
// price, the timer line, the buy button and the purchase. The purchasing manager credits and records a
// paid offer; the popup only shows it arrive.
class OfferPopupScript : public SmallPopup {
  public:
    static constexpr float PURCHASE_START_DELAY = 0.25f;
    static constexpr float EXIT_DELAY = 0.5f;
    static constexpr float CONFIRMATION_DELAY = 0.25f;
    static constexpr int FLYING_ICONS = 10;
    static constexpr const char* TIMER_PREFIX = "Offer ends in: ";

    engine::Weak<engine::ScreenObject> discountPanel;
    engine::Weak<engine::Text> bundleCostText;
    engine::Weak<engine::Text> currentCoinsAmountText;
    engine::Weak<engine::Text> previousCoinsAmountText;
    engine::Weak<engine::Text> currentTicketsAmountText;
    engine::Weak<engine::Text> previousTicketsAmountText;
    engine::Weak<engine::Text> currentGemsAmountText;
    engine::Weak<engine::Text> previousGemsAmountText;
    engine::Weak<engine::Text> discountText;
    engine::Weak<engine::ScreenObject> coinsIconTransform;
    engine::Weak<engine::ScreenObject> ticketsIconTransform;
    engine::Weak<engine::ScreenObject> gemsIconTransform;
    engine::Weak<engine::ScreenObject> coinsPanel;
    engine::Weak<engine::ScreenObject> ticketsPanel;
    engine::Weak<engine::ScreenObject> gemsPanel;
    engine::Weak<engine::Text> panelText;
    engine::Weak<engine::Button> buyButton;
    std::function<void()> purchaseStartedCallback;
    std::function<void()> purchaseFinishedCallback;
    std::function<void()> purchaseConfirmedCallback;
    bool timerActive = false;
    float updateTimer = 0;

    // Fills the popup from its offer; again when the store comes up while it is open.
    virtual void Init() = 0;
    void SetPurchaseFlowCallbacks(std::function<void()> started, std::function<void()> finished,
                                  std::function<void()> confirmed);
    void OnBuyButtonClicked();
    void OnCloseButtonClicked() override { Close(); }
    void PurchaseCompleted() { Close(); }
    bool PurchaseRunning() const { return purchaseRunning_; }
    void Update(float dt) override;

    // "x" + the amount an earlier price bought: amount / (discount / 100 + 1) in single precision,
    // rounded to the nearest with halves to even (1000 at 50 % gives "x667").
    static std::string PreviousAmountText(int amount, int discount);

  protected:
    // What a popup sells, taken from its store record when it opens.
    struct Contents {
        std::string androidId;
        std::string iosId;
        int coins = 0;
        int tickets = 0;
        int gems = 0;
    };

    void Layout() override;
    // The rows: a row without the currency is hidden; earlier amounts only with `showPrevious`.
    void FillRows(const Contents& contents, int discount, bool showPrevious);
    void FillDiscount(int discount);
    // The offer's price id on the running platform; empty where nothing is sold.
    std::string PlatformProductId() const;
    void WriteTimerLine();
    void DisableBuyButton();
    // The offer's time ran out while the popup is open: it stays, with nothing to buy.
    void Expire() {
        expired_ = true;
        DisableBuyButton();
    }
    // The price line: the price, or "Store unavailable" (nothing to buy, the store asked to start again)
    // while the store is down.
    void FillPrice(const std::string& pricePrefix);
    // The offer was paid for (by this popup or by a delivery that came later): it is not sold again.
    virtual bool Bought() const = 0;
    // Nothing to sell (the offer's store record is missing): empty rows, no buy.
    void ShowUnavailable();
    virtual double RemainingSeconds() const = 0;
    virtual const char* Source() const = 0;
    // Each offer's manager listener for its end; cleared when the popup goes.
    virtual void ClearExpiryListener() = 0;
    void OnDestroy() override;

    std::optional<Contents> contents_;

  private:
    void OnPurchaseResult(bool completed);
    bool purchaseRunning_ = false;
    bool expired_ = false;
    bool storeUnavailable_ = false;
};

class WelcomePackPopupScript : public OfferPopupScript {
  public:
    engine::Weak<engine::Text> previousCostText;
    std::optional<WelcomePackBundle> bundleData;

    void Init() override;
    void OnWelcomePackExpired() { Expire(); }

  protected:
    void Layout() override;
    bool Bought() const override;
    double RemainingSeconds() const override;
    const char* Source() const override { return "welcome_pack"; }
    void ClearExpiryListener() override;
};

class DailyBundlePopupScript : public OfferPopupScript {
  public:
    std::optional<DailyBundle> bundleData;
    engine::Color coinCruisePopupColor{0.93f, 0.62f, 0.12f, 1};
    engine::Color ticketTourPopupColor{0.2f, 0.62f, 0.86f, 1};
    engine::Color starterBundlePopupColor{0.3f, 0.72f, 0.38f, 1};
    engine::Color bundleBonanzaPopupColor{0.84f, 0.3f, 0.52f, 1};
    engine::Color gemJourneyPopupColor{0.55f, 0.36f, 0.9f, 1};
    std::string coinCruiseIcon = "coin_cruise_icon";
    std::string ticketTourIcon = "ticket_tour_icon";
    std::string StarterBundleIcon = "starter_bundle_icon";
    std::string bundleBonanzaIcon = "bundle_bonanza_icon";
    std::string gemJourneyIcon = "gem_journey_icon";
    engine::Weak<engine::Image> popupBorderImage;
    engine::Weak<engine::Image> popupHeaderImage;
    engine::Weak<engine::Image> popupIconImage;

    void Init() override;
    void OnDailyBundleExpired() { Expire(); }

  protected:
    void Layout() override;
    bool Bought() const override;
    double RemainingSeconds() const override;
    const char* Source() const override { return "daily_bundle"; }
    void ClearExpiryListener() override;
};
