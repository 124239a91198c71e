// One called ball: letter, number and colour, and its four states on the strip.
#pragma once

#include <functional>
#include <string>

#include "platform/object.h"
#include "platform/ui.h"

class BingoBallScript : public engine::Behaviour {
  public:
    static constexpr int STATE_PRE_ENTER = 1;
    static constexpr int STATE_ACTIVE = 2;
    static constexpr int STATE_IN_PANEL = 3;
    static constexpr int STATE_HIDDEN = 4;
    static constexpr float kInPanelScale = 0.83f;
    static constexpr float kAnimationSeconds = 0.25f;

    engine::Text* letterText = nullptr;
    engine::Text* numberText = nullptr;
    engine::Image* ballColorImage = nullptr;
    engine::CanvasGroup* canvasGroup = nullptr;
    int CURRENT_STATE = 0;

    // The ball template: colour, letter and number.
    static void BuildTemplate(engine::ScreenObject& root);

    void Init(const std::string& letter, int number, const std::string& ballColorSprite);
    void PreEnterState();
    void AnimateEnter();
    void AnimateInPanel();
    void AnimateExit(std::function<void()> callbackAction);
    void SetActiveState();
    void SetInPanelSize();
};
