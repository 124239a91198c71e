// The store screen's cards: an item for gems or money, the free-coins video card and the hourly-bonus card
// with its free-tickets video button.
#pragma once

#include <functional>
#include <string>

#include "platform/object.h"
#include "platform/types.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// The look of a card's button that cannot be pressed now.
inline constexpr engine::Color DISABLED_BUTTON_COLOR{0.45f, 0.43f, 0.52f, 1};

class StoreItemCardScript : public engine::Behaviour {
  public:
    // The price-deduction effect's colour and its steps, in seconds.
    static constexpr engine::Color DEDUCTION_COLOR{255 / 255.0f, 22 / 255.0f, 111 / 255.0f, 1};

    engine::Weak<engine::Text> itemNameText;
    engine::Weak<engine::Text> itemAmountText;
    engine::Weak<engine::Text> itemCostText;
    std::function<void(int cardIndex, int itemId, const std::string& itemType)> buttonClickedCallback;
    // Its first child is the content: "icon" and "text" (the price).
    engine::Weak<engine::Button> button;
    engine::Weak<engine::ScreenObject> bannerImage;
    engine::Weak<engine::Text> bannerText;
    engine::Weak<engine::ScreenObject> rewardIconTransform;
    int cardIndex = 0;
    int itemId = 0;
    std::string itemType;

    void Init(int index, int id, const std::string& type, int itemAmount, const std::string& itemCost,
              std::function<void(int, int, const std::string&)> callback);
    void SetOneTimeOffer() { ShowBadge("One Time Offer!"); }
    void SetMostPopularOffer() { ShowBadge("Most Popular"); }
    void SetBestValueOffer() { ShowBadge("Best Value"); }
    // The badge a store label asks for: "most_popular", "best_value", "one_time_only"; none for any other.
    void SetBadgeFromLabel(const std::string& label);
    void OnBuyButtonClicked();
    // The price leaves the button in red and falls away; the copy stays, hidden, until the screen goes.
    void AnimateButton();
    engine::Vec2 RewardIconPosition() const;

  private:
    void ShowBadge(const std::string& text);
};

class RewardedVideoStoreCardScript : public engine::Behaviour {
  public:
    static constexpr engine::Color COOLDOWN_COLOR{40 / 255.0f, 5 / 255.0f, 50 / 255.0f, 1};
    static constexpr engine::Color WATCH_COLOR{0.3f, 0.75f, 0.45f, 1};

    engine::Weak<engine::Text> itemAmountText;
    std::function<void()> buttonClickedCallback;
    engine::Weak<engine::Button> button;
    engine::Weak<engine::ScreenObject> rewardIconTransform;
    // Watched/total, inside a group of its own.
    engine::Weak<engine::Text> countText;
    engine::Weak<engine::Text> cooldownText;
    bool cooldownActive = false;

    void SetAvailable(int rewardCoinsAmount, int watchedVideosAmount, int totalVideosAmount);
    void SetCooldownActive();
    void UpdateBottomCounterText(const std::string& countdownString);
    void SetOnButtonClickedCallback(std::function<void()> callback) { buttonClickedCallback = std::move(callback); }
    void OnWatchButtonClicked();
    engine::Vec2 RewardIconPosition() const;
};

class HourlyBonusCardScript : public engine::Behaviour {
  public:
    static constexpr const char* BUTTON_SEQUENCE_ID = "hourly_bonus_button_sequence";
    static constexpr engine::Color COUNTDOWN_COLOR{40 / 255.0f, 5 / 255.0f, 50 / 255.0f, 1};
    static constexpr engine::Color ONE_SECOND_LEFT_COLOR{0, 1, 0.666f, 1};
    static constexpr engine::Color CLAIM_COLOR{0.98f, 0.75f, 0.2f, 1};

    engine::Weak<engine::Text> itemAmountText;
    std::function<void()> claimButtonClickedCallback;
    std::function<void()> rewardedVideoButtonClickedCallback;
    engine::Weak<engine::Button> claimButton;
    engine::Weak<engine::Button> rewardedVideoButton;
    engine::Weak<engine::ScreenObject> rewardIconTransform;
    engine::Weak<engine::Text> bottomText;
    int itemId = 0;
    std::string itemType;
    bool collectable = false;

    void Init(int itemAmount, bool isCollectable);
    void SetClaimButtonClickedCallback(std::function<void()> callback) {
        claimButtonClickedCallback = std::move(callback);
    }
    void SetRewardedVideoButtonClickedCallback(std::function<void()> callback) {
        rewardedVideoButtonClickedCallback = std::move(callback);
    }
    void UpdateBottomCounterText(const std::string& countdownText);
    void SetCollectable();
    void SetOneSecondLeftState();
    void OnClaimButtonClicked();
    void OnRewardedVideoButtonClicked();
    void UpdateRewardedVideoButton();
    engine::Vec2 RewardIconPosition() const;

  private:
    // Free-tickets videos are offered and some are left today.
    static bool FreeTicketsVideoOffered();
    void ShowVideoButton(bool shown);
};
