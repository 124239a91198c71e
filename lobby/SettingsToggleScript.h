// An on/off switch of the settings tab: a button whose pictures and label colour show the state; a tap
// flips it and tells the owner the new state.
#pragma once

#include <functional>
#include <string>

#include "platform/object.h"
#include "platform/types.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class SettingsToggleScript : public engine::Behaviour {
  public:
    // The button's pictures by state.
    struct SpriteState {
        std::string highlightedSprite;
        std::string pressedSprite;
        std::string selectedSprite;
        std::string disabledSprite;
    };

    // Empty: the button shows the state by its colour.
    std::string toggleOnSprite;
    std::string toggleOnPressedSprite;
    std::string toggleOffSprite;
    std::string toggleOffPressedSprite;
    engine::Weak<engine::Image> buttonImage;
    engine::Weak<engine::Button> button;
    SpriteState spriteState;
    std::function<void(bool)> clickedCallback;
    bool toggleEnabled = false;
    engine::Weak<engine::Text> text;       // the switch's name beside it
    engine::Weak<engine::Text> stateText;  // "ON" or "OFF" on the button
    engine::Color enabledColor{0.25f, 0.85f, 0.35f, 1};
    engine::Color disabledColor{0.6f, 0.6f, 0.65f, 1};

    void Init(bool enabled, std::function<void(bool)> callback);
    void ApplyToggleSprites();
    void OnToggleButtonClicked();
    // The pressed picture the button shows now.
    const std::string& PressedSprite() const { return spriteState.pressedSprite; }

    void Awake() override;

  private:
    bool listening_ = false;
};
