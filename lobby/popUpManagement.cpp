/*
 * Plays a sound as a panel is shown or hidden, and can change the global time scale after a delay.
 * The clip played is the static popupActiveAudio, which the first Start with a clip to offer fills
 * for every instance.
 */
#include "lobby/popUpManagement.h"

#include "core/GameSettingsManager.h"
#include "platform/audio.h"
#include "platform/frame.h"

void popUpManagement::Start() {
    if (popupActiveAudio.empty()) popupActiveAudio = !openPopUpSoundClip.empty() ? openPopUpSoundClip : closeSoundClip;
}

// Silent when there is no settings manager, sound is off or no shared clip is set; the audio
// source is added on first use.
void popUpManagement::PlayShared() {
    const GameSettingsManager* switches = GameSettingsManager::Instance();
    if (!switches || !switches->IsSoundEnabled() || popupActiveAudio.empty()) return;
    auto* source = object().GetComponent<engine::AudioSource>();
    if (!source) source = object().AddComponent<engine::AudioSource>();
    source->PlayOneShot(popupActiveAudio);
}

void popUpManagement::showThePanel() {
    // The instance's own clip only decides whether a sound is due; PlayShared plays the shared
    // one.
    if (openPopUpSoundClip.empty()) openPopUpSoundClip = popupActiveAudio;
    if (!openPopUpSoundClip.empty()) PlayShared();
    if (engine::ScreenObject* panel = popUpPanel.get()) panel->SetActive(true);
}

void popUpManagement::hideThePanel() {
    if (closeSoundClip.empty()) closeSoundClip = popupActiveAudio;
    if (!closeSoundClip.empty()) PlayShared();
    if (engine::ScreenObject* panel = popUpPanel.get()) panel->SetActive(false);
}

void popUpManagement::stopbg(float f) { StartTask(SetTimeScaleLater(f)); }

engine::Task popUpManagement::SetTimeScaleLater(float f) {
    co_await engine::Seconds(1);
    engine::Engine::Current().SetTimeScale(f);
}
