// The countdown screen after a round: it counts down and then starts the same round again (bet tier,
// card count and power-up choice as they stand), unless the player starts at once, switches power-ups
// on, or leaves to the pre-round screen to change the round.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "core/widgets/SmallPopup.h"

class NextRoundScreenScript : public SmallPopup {
  public:
    static constexpr int POWER_UP_SLOTS = 5;
    static constexpr float BLINK_START = 0.3f;
    static constexpr float BLINK_STEP = 0.08f;
    static constexpr float START_DELAY = 0.5f;
    static constexpr float ROUND_START_CALLBACK_DELAY = 0.25f;

    engine::Weak<engine::Text> countdownTitleText;
    engine::Weak<engine::Text> countdownTimerText;
    engine::Weak<engine::Text> powerUpsTitleText;
    engine::Weak<engine::Text> ticketsCostText;
    engine::Weak<engine::Text> coinsCostText;
    engine::Weak<engine::Text> usePowerUpsCostText;
    engine::Weak<engine::ScreenObject> usePowerUpsButton;
    engine::Weak<engine::ScreenObject> usePowerUpsCostBanner;
    engine::Weak<engine::Image> jackpotSizeImage;
    engine::Weak<engine::Image> cardsImage;
    std::string miniJackpotSprite = "jackpot_mini", minorJackpotSprite = "jackpot_minor",
                majorJackpotSprite = "jackpot_major", grandJackpotSprite = "jackpot_grand",
                megaJackpotSprite = "jackpot_mega";
    std::string oneCardSprite = "cards_1", twoCardsSprite = "cards_2", threeCardsSprite = "cards_3",
                fourCardsSprite = "cards_4";
    // One per slot of the equipped stack: "card" (a fading group) with "color", "powerup icon" and
    // "powerup name", and "locked banner".
    std::array<engine::Weak<engine::ScreenObject>, POWER_UP_SLOTS> powerUpsPanels;

    int playWithPowerUpsCost = 0;
    int ticketsCost = 0;
    std::function<void()> roundStartCallback;
    std::function<void()> buyCoinsCallback;
    std::function<void()> editButtonCallback;
    bool roundCountdownActive = false;
    float roundTimer = 0;
    float countdownTextTimer = 0;

    NextRoundScreenScript() { enterOnStart = true; }

    void Init();
    void OnNextRoundButtonClicked();
    void OnUsePowerUpsButtonClicked();
    void OnEditButtonClicked();
    // The buy-coins popup opened from here has closed: the countdown goes on from the time left.
    void OnBuyCoinsPopupClosed();
    void SetRoundStartCallback(std::function<void()> callback) { roundStartCallback = std::move(callback); }
    void SetBuyCoinsCallback(std::function<void()> callback) { buyCoinsCallback = std::move(callback); }
    void SetEditButtonCallback(std::function<void()> callback) { editButtonCallback = std::move(callback); }

    void UpdatePowerUpsPanelState();
    void Update(float dt) override;

  protected:
    void Layout() override;

  private:
    void CountdownCompleted();
    void StartRound();
    void SetTitleShown(bool shown);
};
