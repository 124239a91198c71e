// The store screen over the lobby: tickets and coins for gems, gems for money, the hourly-bonus card with
// its free-tickets video, and the free-coins video card.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/StoreData.h"
#include "core/widgets/SmallPopup.h"
#include "platform/types.h"

class FloatingMessageScript;
class HourlyBonusCardScript;
class RewardedVideoStoreCardScript;
class StoreItemCardScript;

class StoreScreenManager : public SmallPopup {
  public:
    static constexpr int TICKETS_TAB = 1;
    static constexpr int COINS_TAB = 2;
    static constexpr int GEMS_TAB = 3;
    static constexpr int FLYING_ICONS = 10;
    static constexpr int VIDEO_FLYING_ICONS = 5;
    static constexpr float PURCHASE_START_DELAY = 0.25f;
    static constexpr float FINISHED_DELAY = 0.5f;
    static constexpr float GEMS_DELAY = 0.25f;
    static constexpr float CONFIRMED_DELAY = 0.55f;
    static constexpr float REFRESH_SECONDS = 1;

    engine::Weak<engine::ScreenObject> gemsPanel;
    engine::Weak<engine::ScreenObject> coinsPanel;
    engine::Weak<engine::ScreenObject> ticketsPanel;
    engine::Prefab messageBannerTemplate;
    int SELECTED_TAB = 0;
    std::string productName;
    engine::Weak<engine::Toggle> ticketsTabToggle;
    engine::Weak<engine::Toggle> coinsTabToggle;
    engine::Weak<engine::Toggle> gemsTabToggle;
    std::vector<engine::Weak<StoreItemCardScript>> ticketsItemCards;
    std::vector<engine::Weak<StoreItemCardScript>> coinsItemCards;
    std::vector<engine::Weak<StoreItemCardScript>> gemsItemsCards;
    engine::Weak<HourlyBonusCardScript> hourlyBonusCard;
    engine::Weak<RewardedVideoStoreCardScript> rewardedVideoCardScript;
    std::function<void()> purchaseStartedCallback;
    std::function<void()> purchaseFinishedCallback;
    std::function<void()> purchaseConfirmedCallback;
    StoreData storeData;
    std::string purchaseConfirmationSfx = "purchase_confirmation";
    float hourlyBonusUpdateTimer = 0;
    float freeCoinsUpdateTimer = 0;
    bool hourlyBonusCountdownRunning = false;
    bool freeCoinsCountdownRunning = false;
    bool isvalueAssigneds = false;
    engine::Weak<FloatingMessageScript> currentFloatingMessage;
    // The gems page's notice while the store is down.
    engine::Weak<engine::Text> storeUnavailableText;

    // Gems for 3, coins for 2, tickets for anything else.
    static int TabFor(int preSelectedTab);
    // A gem price made whole: to the nearest, a half to the even neighbour (2.5 costs 2, 3.5 costs 4).
    static int RoundGemsPrice(double gems);
    // The price as the card shows it: its shortest plain form, no decimals for a whole price.
    static std::string GemsPriceText(double gems);

    void Init(int preSelectedTab);
    // Switches to the tab asked for; the tab already shown is no new visit.
    void OnCurrencyHudClicked(int preSelectedTab);
    void SetStorePurchaseStartedCallback(std::function<void()> callback) {
        purchaseStartedCallback = std::move(callback);
    }
    void SetStorePurchaseFinishedCallback(std::function<void()> callback) {
        purchaseFinishedCallback = std::move(callback);
    }
    void SetStorePurchaseConfirmedCallback(std::function<void()> callback) {
        purchaseConfirmedCallback = std::move(callback);
    }
    void OnBackButtonClicked() { Close(); }
    void SelectTab(int tab);
    void OnItemBuyButtonClicked(int cardIndex, int itemId, const std::string& itemType);
    void OnFreeCoinsButtonClicked();
    void OnFreeTicketsButtonClicked();
    void OnHourlyBonusClaimed();
    void ShowMessageBanner(const std::string& text);

    void Update(float dt) override;

  protected:
    void Layout() override;

  private:
    void FillHourlyBonusCard();
    void FillRewardedVideoCard();
    void FillItemCards();
    std::function<void(int cardIndex, int itemId, const std::string& itemType)> BuyHandler();
    // The gem packs for money; with the store down none is shown, the page says so and the store is
    // asked to start again.
    void FillGemCards();
    void RefreshRewardedVideoCardVisibility();
    void OnTabToggled(int tab, bool on);
    engine::Toggle* ToggleOf(int tab) const;
    StoreItemCardScript* CardOf(const std::vector<engine::Weak<StoreItemCardScript>>& cards, int index) const;
    void OnGemsPurchaseResult(bool completed, int cardIndex, const std::string& androidId, int quantity);
    void PlayPurchaseSound();
    void Call(const std::function<void()>& callback) const;
    bool storeUnavailable_ = false;
};
