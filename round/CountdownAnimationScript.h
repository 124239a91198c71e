// The round-over countdown over the cards: the seconds count down in a circle, then "ROUND OVER" and
// the missed-daubs line.
#pragma once

#include <functional>
#include <string>

#include "platform/object.h"
#include "platform/ui.h"

class CountdownAnimationScript : public engine::Behaviour {
  public:
    engine::Image* circleImage = nullptr;
    engine::Text* countdownText = nullptr;
    engine::Text* missedDaubsText = nullptr;
    float seconds = 0;
    static constexpr float initialCircleScale = 0.2f;
    float updateTimer = 0;
    std::function<void()> roundOverCallback;

    // A countdown with its widgets under `parent`.
    static CountdownAnimationScript* Create(engine::ScreenObject* parent);
    // The seconds as shown: a whole number without decimals.
    static std::string SecondsText(float value);

    void Init(float value);
    void SetMissedDaubs(int count);
    void SetRoundOverCallback(std::function<void()> callback) { roundOverCallback = std::move(callback); }
    void Update(float dt) override;

  private:
    void ShowNumber();
    void RoundOver();
};
