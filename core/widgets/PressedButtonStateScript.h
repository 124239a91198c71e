// The pressed look of a button: its content moves down while held, and stays down while the button is
// disabled.
#pragma once

#include "platform/object.h"
#include "platform/ui.h"

// The touch path tells every handler on the pressed object, so this one hears the presses of the button
// beside it.
class PressedButtonStateScript : public engine::Behaviour, public engine::PointerHandler {
  public:
    engine::Weak<engine::ScreenObject> contentParent;
    float normalPosY = 0;
    float pressedMoveY = -5;
    bool ignoreInteractableState = false;
    engine::Weak<engine::Button> button;
    bool lastInteractable = false;

    // Puts the pressed look on a button made with its "Label": the label is the content, kept clear of
    // the button's edges by the press's depth so that a pressed label stays on its button.
    static PressedButtonStateScript* AddTo(engine::Button& button);

    void Start() override;
    void Update(float dt) override;
    void OnPointerDown(const engine::Touch& event) override;
    void OnPointerUp(const engine::Touch& event) override;
    void OnInteractableChanged(bool interactable);

  private:
    bool Pressable() const;
    void MoveContent(float y);
};
