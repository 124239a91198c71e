/*
 * Keeps a button's look in step with an on/off state and reports taps. Awake finds the button and
 * listens to it, Init sets the state and the owner's callback, and a tap flips the state, redraws
 * and then calls the owner.
 */
#include "lobby/SettingsToggleScript.h"

#include "platform/ui.h"

void SettingsToggleScript::Awake() {
    if (!button) button = engine::Weak<engine::Button>(object().GetComponent<engine::Button>());
    if (!buttonImage) buttonImage = engine::Weak<engine::Image>(object().GetComponent<engine::Image>());
    engine::Button* b = button.get();
    // The flag keeps a second call from adding a second listener, with which one tap would flip
    // the state twice and seem to do nothing.
    if (!b || listening_) return;
    listening_ = true;
    engine::Weak<SettingsToggleScript> self(this);
    b->onClick.AddListener([self] {
        if (SettingsToggleScript* toggle = self.get()) toggle->OnToggleButtonClicked();
    });
}

void SettingsToggleScript::Init(bool enabled, std::function<void(bool)> callback) {
    // The button's own picture set is the starting point; the state's pictures go over it.
    if (const engine::Image* image = buttonImage.get()) spriteState.highlightedSprite = image->sprite;
    // Replaces the earlier callback without calling it, so an owner may call Init again just to
    // correct the state shown.
    clickedCallback = std::move(callback);
    toggleEnabled = enabled;
    ApplyToggleSprites();
}

void SettingsToggleScript::ApplyToggleSprites() {
    if (engine::Image* image = buttonImage.get()) {
        image->sprite = toggleEnabled ? toggleOnSprite : toggleOffSprite;
        // Without pictures the colour tells the state.
        image->color = toggleEnabled ? enabledColor : disabledColor;
    }
    spriteState.pressedSprite = toggleEnabled ? toggleOnPressedSprite : toggleOffPressedSprite;
    if (engine::Text* label = text.get()) label->color = toggleEnabled ? engine::Color::White() : disabledColor;
    if (engine::Text* state = stateText.get()) state->text = toggleEnabled ? "ON" : "OFF";
}

void SettingsToggleScript::OnToggleButtonClicked() {
    toggleEnabled = !toggleEnabled;
    ApplyToggleSprites();
    // Called through a copy because the owner may call Init from inside it, which replaces
    // clickedCallback. The new look is drawn first, so a correction made there is what stays on
    // screen.
    if (std::function<void(bool)> callback = clickedCallback) callback(toggleEnabled);
}
