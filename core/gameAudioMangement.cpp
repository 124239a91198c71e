/*
 * Start ties three buttons to toggle methods and then draws their pictures from the current
 * switches. A tap flips one switch in GameSettingsManager and redraws that button alone; the panel
 * keeps no copy of the state. The global mute works on the audio service directly and leaves those
 * switches and pictures alone.
 */
#include "core/gameAudioMangement.h"

#include "core/GameSettingsManager.h"
#include "platform/audio.h"
#include "platform/services.h"

void gameAudioMangement::Start() {
    // The listeners hold a weak handle, so a tap that comes after the panel is gone does nothing.
    engine::Weak<gameAudioMangement> self(this);
    auto bind = [&self](const engine::Weak<engine::Button>& button, void (gameAudioMangement::*action)()) {
        if (engine::Button* b = button.get())
            b->onClick.AddListener([self, action] {
                if (gameAudioMangement* panel = self.get()) (panel->*action)();
            });
    };
    bind(VoiceBtn, &gameAudioMangement::togglePlayVoice);
    bind(soundEffectBtn, &gameAudioMangement::togglePlaySoundEffects);
    bind(musicBtn, &gameAudioMangement::togglePlayMusic);
    ShowAll();
}

void gameAudioMangement::Show(const engine::Weak<engine::Button>& button, bool on, const std::string& onPicture,
                              const std::string& offPicture) {
    engine::Button* b = button.get();
    if (!b) return;
    // The picture belongs to the Image on the button's own object; a button without one keeps
    // working but shows no change.
    if (auto* image = b->object().GetComponent<engine::Image>()) image->sprite = on ? onPicture : offPicture;
}

void gameAudioMangement::ShowAll() {
    GameSettingsManager* s = GameSettingsManager::Instance();
    // Without a manager there is no state to show, so the pictures stay as the layout set them.
    if (!s) return;
    Show(VoiceBtn, s->IsVoiceEnabled(), voiceUnmute, voiceMute);
    Show(soundEffectBtn, s->IsSoundEnabled(), soundUnmute, soundMute);
    Show(musicBtn, s->IsMusicEnabled(), musicUnmute, musicMute);
}

void gameAudioMangement::togglePlayVoice() {
    GameSettingsManager* s = GameSettingsManager::Instance();
    if (!s) return;
    s->SetVoiceEnabled(!s->IsVoiceEnabled());
    // The switch is read again after the write, so the picture shows what the manager really
    // holds.
    Show(VoiceBtn, s->IsVoiceEnabled(), voiceUnmute, voiceMute);
}

void gameAudioMangement::togglePlaySoundEffects() {
    GameSettingsManager* s = GameSettingsManager::Instance();
    if (!s) return;
    s->SetSoundEnabled(!s->IsSoundEnabled());
    Show(soundEffectBtn, s->IsSoundEnabled(), soundUnmute, soundMute);
}

void gameAudioMangement::togglePlayMusic() {
    GameSettingsManager* s = GameSettingsManager::Instance();
    if (!s) return;
    s->SetMusicEnabled(!s->IsMusicEnabled());
    Show(musicBtn, s->IsMusicEnabled(), musicUnmute, musicMute);
}

void gameAudioMangement::toggelMuteForAllSound() {
    auto* audio = engine::Services::Get<engine::Audio>();
    if (!audio) return;
    // The audio service's own pause state decides the direction, so the toggle stays right even if
    // other code paused or resumed the audio.
    if (audio->PausedAll()) {
        audio->SetPauseAll(false);
        audio->SetGlobalVolume(1);
    } else {
        audio->SetPauseAll(true);
        audio->SetGlobalVolume(0);
    }
}

void gameAudioMangement::OpenPrivacyPolicyPage() {
    // Without an opener the link does nothing.
    auto* opener = engine::Services::Get<UrlOpener>();
    if (opener && !privacyPolicyUrl.empty()) opener->OpenUrl(privacyPolicyUrl);
}
