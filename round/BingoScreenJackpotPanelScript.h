// The jackpot panel of the bingo screen: gems collected out of 8, the reward counting up, the gem bar
// and the big animation at 8 gems; or the reason why the round has no jackpot.
#pragma once

#include <string>

#include "platform/object.h"
#include "platform/ui.h"

class BingoScreenJackpotPanelScript : public engine::Behaviour {
  public:
    engine::ScreenObject* jackpotContainer = nullptr;
    engine::ScreenObject* unavailableContainer = nullptr;
    int gemsCount = 0;
    int requiredGems = 8;
    engine::Text* gemsCounterText = nullptr;
    engine::Text* rewardAmountText = nullptr;
    engine::Text* unavailableText = nullptr;
    engine::Image* jackpotImage = nullptr;
    engine::Image* progressbarFillImage = nullptr;
    engine::Image* panelBorderImage = nullptr;
    std::string miniJackpotSprite = "jackpot_mini", minorJackpotSprite = "jackpot_minor",
                majorJackpotSprite = "jackpot_major", megaJackpotSprite = "jackpot_mega",
                grandJackpotSprite = "jackpot_grand";
    engine::ScreenObject* cardsPanelTransform = nullptr;
    engine::Prefab borderParticles;
    engine::Prefab jackpotAnimationTemplate;
    float leftProgressbarFillMargin = 0.15f;
    float rightProgressBarFillMargin = 0.1f;
    int currentRewardAmount = 0;

    static BingoScreenJackpotPanelScript* Create(engine::ScreenObject* parent);
    // Thousands separated by ",", no decimals.
    static std::string FormatReward(int value);

    void Init();
    void SetUnavailable(const std::string& unavailableMessage);
    void IncreaseGemsCounter();
    engine::Vec2 GetProgressbarScreenPos() const;

  private:
    void GemStep();
    void UpdateJackpotReward();
};
