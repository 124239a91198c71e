/*
 * Adds a click sound and a haptic tap to a button or toggle. AddTo attaches the component and sets
 * its clips, Start subscribes to the control, and each click or value change ends in OnClick. If
 * Start gives up early, nothing is subscribed and OnClick does nothing.
 */
#include "round/ButtonSfxScript.h"

#include "core/HapticFeedbackManager.h"
#include "core/PlayerSwitches.h"
#include "platform/audio.h"
#include "platform/services.h"
#include "platform/ui.h"
#include "round/GameplaySoundManager.h"

ButtonSfxScript* ButtonSfxScript::AddTo(engine::ScreenObject& object, ButtonType type) {
    auto* sfx = object.AddComponent<ButtonSfxScript>();
    sfx->mainClickSfx = MAIN_CLICK_CLIP;
    sfx->secondaryClickSfx = SECONDARY_CLICK_CLIP;
    sfx->buttonType = type;
    return sfx;
}

void ButtonSfxScript::Start() {
    // Checked once: a sound manager that appears after Start is not picked up. The clips must be
    // set by now, as an empty one also ends the setup.
    if (!GameplaySoundManager::Instance() || Clip().empty()) return;
    auto* source = object().AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    audioSource = engine::Weak<engine::AudioSource>(source);
    // The control's listeners can outlive this component, so they hold it weakly and do nothing
    // once it is gone.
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
    // The settings manager's sound switch; none installed means no switches yet, so no sound.
    const auto* sound = engine::Services::Get<SoundSwitch>();
    // The sound switch governs the clip alone; the haptic tap below still goes out with sound off.
    if (engine::AudioSource* source = audioSource.get(); source && sound && sound->IsSoundEnabled())
        source->PlayOneShot(Clip());
    // The haptics manager checks the vibration switch itself.
    if (HapticFeedbackManager* haptics = HapticFeedbackManager::Instance()) haptics->MainButtonFeedback();
}
