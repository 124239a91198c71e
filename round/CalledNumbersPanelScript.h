// The 1-to-75 panel of the bingo screen: every number dimmed until it is called.
#pragma once

#include <vector>

#include "platform/object.h"
#include "platform/types.h"
#include "platform/ui.h"

class CalledNumbersPanelScript : public engine::Behaviour {
  public:
    static constexpr float kDimmedAlpha = 0.08f;
    static constexpr float kLightSeconds = 0.4f;
    static constexpr engine::Vec2 kSize{1040, 240};
    static constexpr float kBottom = 445;  // the board's centre above the screen's bottom edge
    static constexpr float kMargin = 20;   // between the screen's side edge and the board

    std::vector<engine::Text*> gridParent;  // entry i shows number i + 1
    engine::Button* button = nullptr;
    engine::Color calledNumberColor = engine::Color::White();

    // The panel with its 75 numbers and close button under `parent`.
    static CalledNumbersPanelScript* Create(engine::ScreenObject* parent);

    void Init();
    void SetNumberCalled(int number);
    void AlignToRight();
    void AlignToLeft();
    void HideCloseButton();
};
