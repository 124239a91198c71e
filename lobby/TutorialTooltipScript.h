// The explaining bubble of a tutorial overlay: a rich text and, in the kinds that have one, a button
// whose tap moves the tutorial on.
#pragma once

#include <functional>
#include <string>

#include "platform/object.h"
#include "platform/types.h"

namespace engine {
class Text;
}

class TutorialTooltipScript : public engine::Behaviour {
  public:
    engine::ScreenObject* panelTransform = nullptr;
    engine::Text* tooltipText = nullptr;
    engine::Text* buttonText = nullptr;
    std::function<void()> buttonCallback;

    void Init(const std::string& tooltipMessage, engine::Vec2 screenPosition, float marginX, float marginY);
    void Init(const std::string& tooltipMessage, const std::string& buttonMessage, engine::Vec2 screenPosition,
              float marginX, float marginY);
    void SetButtonClickedCallback(std::function<void()> callback) { buttonCallback = std::move(callback); }
    void OnButtonClicked();
    // Where the tooltip was placed (the target's position).
    engine::Vec2 Position() const { return position_; }

  private:
    void Place(engine::Vec2 screenPosition, float marginX, float marginY);
    engine::Vec2 position_{};
};
