/*
 * Shifts a button's content on press and release, and polls the button's interactable flag each
 * frame to follow its changes. Both paths end in MoveContent, so the last one to act decides the
 * position.
 */
#include "core/widgets/PressedButtonStateScript.h"

#include "platform/ui.h"

PressedButtonStateScript* PressedButtonStateScript::AddTo(engine::Button& button) {
    auto* look = button.object().AddComponent<PressedButtonStateScript>();
    if (engine::ScreenObject* label = button.object().Find("Label")) {
        // pressedMoveY is negative, so this takes twice the press's depth off the height: 2 * 5 =
        // 10 units with the default -5.
        label->rect.sizeDelta.y -= 2 * -look->pressedMoveY;
        look->contentParent = engine::Weak<engine::ScreenObject>(label);
    }
    return look;
}

void PressedButtonStateScript::Start() {
    button = engine::Weak<engine::Button>(object().GetComponent<engine::Button>());
    if (const engine::Button* b = button.get()) lastInteractable = b->interactable;
}

bool PressedButtonStateScript::Pressable() const {
    const engine::Button* b = button.get();
    // Without a button to ask, presses still move the content.
    return !b || b->interactable;
}

void PressedButtonStateScript::MoveContent(float y) {
    // x is set to 0 as well, so content with a horizontal offset would lose it.
    if (engine::ScreenObject* content = contentParent.get()) content->rect.anchoredPosition = {0, y};
}

void PressedButtonStateScript::OnPointerDown(const engine::Touch&) {
    if (Pressable()) MoveContent(pressedMoveY);
}

void PressedButtonStateScript::OnPointerUp(const engine::Touch&) {
    if (Pressable()) MoveContent(normalPosY);
}

void PressedButtonStateScript::OnInteractableChanged(bool interactable) {
    lastInteractable = interactable;
    MoveContent(interactable ? normalPosY : pressedMoveY);
}

void PressedButtonStateScript::Update(float) {
    if (ignoreInteractableState) return;
    const engine::Button* b = button.get();
    if (b && b->interactable != lastInteractable) OnInteractableChanged(b->interactable);
}
