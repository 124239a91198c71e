// The popups that sell: quick buys of tickets and coins for gems, real-money gems,
// the purchase confirmation, the offers panel of the lobby and the two offer popups.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/widgets/SmallPopup.h"
#include "platform/types.h"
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

  protected:
    std::string PicturePrefix() const override { return "Gems"; }

  private:
    void OnPurchaseResult(bool completed, int itemIndex, const std::string& androidId, int quantity);
    bool purchaseRunning_ = false;
};

class PurchaseConfirmationPopupScript : public SmallPopup {
  public:
    void OnContinueButtonClicked() { Close(); }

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
