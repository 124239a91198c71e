// The pressed look of a button: its content moves down while held, and stays down while the button is
// disabled.
#pragma once

#include "platform/input.h"
#include "platform/object.h"

namespace engine {
class Button;
struct Touch;
}  // namespace engine

class PressedButtonStateScript : public engine::Behaviour {
  public:
    engine::Weak<engine::ScreenObject> contentParent;
    float normalPosY = 0;
    float pressedMoveY = -5;
    bool ignoreInteractableState = false;
    engine::Weak<engine::Button> button;
    bool lastInteractable = false;

    void Start() override;
    void Update(float dt) override;
    void OnPointerDown(const engine::Touch& event);
    void OnPointerUp(const engine::Touch& event);
    void OnInteractableChanged(bool interactable);

  private:
    bool Pressable() const;
    void MoveContent(float y);
};
