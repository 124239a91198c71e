/*
 * Plays a clip and asks for a haptic tap when the button or toggle on the same object is used.
 * Start adds the source and the listeners, then sets initialized, and OnClick does nothing until
 * that is set.
 */
#include "lobby/ButtonSfxScript.h"

#include "core/GameSettingsManager.h"
#include "core/HapticFeedbackManager.h"
#include "platform/audio.h"
#include "platform/ui.h"
#include "round/GameplaySoundManager.h"

void ButtonSfxScript::Start() {
    if (!GameplaySoundManager::Instance() || Clip().empty()) return;
    auto* source = object().AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    audioSource = engine::Weak<engine::AudioSource>(source);
    // The listeners hold a weak handle, so a click after this script is gone finds null and does
    // nothing.
    engine::Weak<ButtonSfxScript> self(this);
    if (auto* button = object().GetComponent<engine::Button>()) {
        button->onClick.AddListener([self] {
            if (auto* sfx = self.get()) sfx->OnClick();
        });
    }
    if (auto* toggle = object().GetComponent<engine::Toggle>()) {
        toggle->onValueChanged.AddListener([self](bool) {
            if (auto* sfx = self.get()) sfx->OnClick();
        });
    }
    initialized = true;
}

void ButtonSfxScript::OnClick() {
    if (!initialized) return;
    const GameSettingsManager* switches = GameSettingsManager::Instance();
    // The switch is read at the click, so a change of settings counts at once.
    if (engine::AudioSource* source = audioSource.get(); source && switches && switches->IsSoundEnabled())
        source->PlayOneShot(Clip());
    // The haptics manager checks the vibration switch itself.
    if (HapticFeedbackManager* haptics = HapticFeedbackManager::Instance()) haptics->MainButtonFeedback();
}
