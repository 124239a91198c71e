// The sound panel of the settings: voice, sound-effect and music buttons that flip the player's
// switches, a global mute that pauses all audio without touching them, and the privacy-policy link.
#pragma once

#include <string>

#include "platform/object.h"
#include "platform/ui.h"

// Opens an address in the system browser; installed by the app where the platform has one.
class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    virtual void OpenUrl(const std::string& url) = 0;
};

class gameAudioMangement : public engine::Behaviour {
  public:
    // Pictures: a button shows its Unmute picture while its switch is on, its Mute picture while off.
    std::string voiceMute, voiceUnmute, soundMute, soundUnmute, musicMute, musicUnmute;
    engine::Weak<engine::Button> VoiceBtn, soundEffectBtn, musicBtn;
    // The privacy-policy page's address.
    std::string privacyPolicyUrl;

    void togglePlayVoice();
    void togglePlaySoundEffects();
    void togglePlayMusic();
    // Pauses all audio at volume 0, or resumes it at volume 1.
    void toggelMuteForAllSound();
    void OpenPrivacyPolicyPage();

    void Start() override;

  private:
    static void Show(const engine::Weak<engine::Button>& button, bool on, const std::string& onPicture,
                     const std::string& offPicture);
    void ShowAll();
};
