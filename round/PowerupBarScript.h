// The in-round power-up bar: the charge fill with its count text, "Charged!", the cooldown fill, the
// loaded power-up's icon on the button and the parent of the step markers.
#pragma once

#include <functional>
#include <string>

#include "platform/object.h"
#include "platform/types.h"
#include "platform/ui.h"

class PowerupBarScript : public engine::Behaviour {
  public:
    engine::Image* progressbarFillImage = nullptr;
    engine::Image* cooldownFillImage = nullptr;
    engine::Image* buttonIconImage = nullptr;
    engine::Text* barText = nullptr;
    engine::ScreenObject* notificationIcon = nullptr;
    engine::ScreenObject* fillLightAnimation = nullptr;
    engine::ScreenObject* barFillAnimation = nullptr;
    engine::ScreenObject* barFilledAnimation = nullptr;
    engine::Button* powerUpButton = nullptr;
    std::string powerUpBarReadySfx = "powerup_bar_ready";
    std::string powerUpBarFillingSfx = "powerup_bar_filling";
    engine::ScreenObject* powerUpTriggerMarkerParent = nullptr;
    static constexpr float progressbarMinPercent = 0.1f;
    int powerUpDaubsCount = 0;
    engine::ScreenObject* iconRectTransform = nullptr;
    std::function<void()> powerUpButtonClickedCallback;

    static constexpr float kFillSeconds = 0.55f;

    // A bar with its widgets under `parent`, as the screen's design holds it.
    static PowerupBarScript* Create(engine::ScreenObject* parent);

    void Init(int daubsCount, std::function<void()> callback);
    void ResetPowerUpBar(int daubsCount);
    void IncreaseBar(int daubsCount);
    void SetPowerUpReady();
    void AnimatePowerUpReady();
    void OnPowerUpButtonClicked();
    void SetButtonIcon(const std::string& iconSprite);
    void AnimatePowerUpActivation();
    void SetCooldownActive(float duration);
    engine::Vec2 GetScreenPos() const;

  private:
    void TweenFill(int daubsCount);
    void ShowCount(int daubsCount);
    void SetButtonTappable(bool tappable);
    static bool IsLive();
};
