// The one music player of the run. It chooses its clip by the screen that loads (splash, lobby, round;
// silence after the fade on the transition screen) and fades at screen changes and at the music switch.
#pragma once

#include <string>

#include "platform/object.h"

namespace engine {
class AudioSource;
}

class backGroundMusic : public engine::Behaviour {
  public:
    static constexpr const char* KEY_MUSIC_ENABLED = "music_enabled_param";
    static constexpr float MUSIC_VOLUME = 0.378f;
    static constexpr const char* FADE_SEQUENCE = "background_music_fade";
    static constexpr float SWITCH_FADE_SECONDS = 0.1f;
    static constexpr float TRANSITION_FADE_SECONDS = 1;

    engine::Weak<engine::AudioSource> backGroundSoundSource;
    std::string BGMusicCard = "lobby_music";
    std::string BGMusicGame = "round_music";
    std::string BGMusicLoading = "splash_music";
    bool splashScreenMusicEnabled = false;

    static backGroundMusic* Instance() { return instance_.get(); }

    void SetPlayMusicEnabled(bool musicEnabled);
    void OnSceneWasLoaded(const std::string& screen);

    // What the source does now: its clip, whether it plays, the volume it is heading to.
    const std::string& Clip() const;
    bool IsPlaying() const { return playing_; }
    float Volume() const { return volume_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    bool MusicSwitchOn() const;
    void ReadStoredSwitch();
    void Play();
    void Stop();
    void FadeTo(float volume, float seconds);
    engine::AudioSource* Source() const { return backGroundSoundSource.get(); }

    static inline engine::Weak<backGroundMusic> instance_;
    int loadListener_ = 0;
    bool playing_ = false;
    float volume_ = MUSIC_VOLUME;
};
