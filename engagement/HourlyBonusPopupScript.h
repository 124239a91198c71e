// The stand-alone hourly bonus popup (a layout control may open it through the bonus manager), and the
// component that sizes a screen object to cover its canvas.
#pragma once

#include <functional>
#include <string>

#include "platform/object.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class HourlyBonusPopupScript : public engine::Behaviour {
  public:
    static constexpr float FADE_IN_SECONDS = 0.25f;
    static constexpr float FADE_OUT_SECONDS = 0.2f;

    engine::Weak<engine::ScreenObject> rewardIconImage;
    engine::Weak<engine::Text> rewardAmountText;
    engine::Weak<engine::Button> collectButton;
    engine::Weak<engine::Text> remainingTime;
    int rewardAmount = 0;
    std::function<void()> collectButtonCallback;

    void Init(int amount, std::function<void()> callback);
    void ShowRemainingTime(const std::string& time);
    void AnimateEnter();
    void AnimateExit(bool destroyPopup);
    void OnCollectButtonClicked();
};

class sizeofhourlybonus : public engine::Behaviour {
  public:
    engine::Weak<engine::ScreenObject> canvas;
    void Start() override;
};
