// Sound with SDL_mixer: clips by name from a sounds folder (NAME.wav, .ogg or .mp3), one mixer channel per
// named channel while it plays, volume fades stepped by the runner, the global volume and a pause of all
// sound. A missing clip, a missing folder or no sound device plays nothing and is never a failure.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/audio.h"

struct Mix_Chunk;

namespace engine {

class SdlAudio : public Audio {
  public:
    explicit SdlAudio(std::string soundsFolder);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void Play(const std::string& channel, const std::string& clip, bool loop) override;
    void Stop(const std::string& channel) override;
    void SetLooping(const std::string& channel, bool loop) override;
    void FadeVolume(const std::string& channel, float to, float seconds) override;
    void SetGlobalVolume(float volume) override;
    float GlobalVolume() const override { return globalVolume_; }
    void SetPauseAll(bool paused) override;
    bool PausedAll() const override { return pausedAll_; }

    // Sound stops while the app is in the background, whatever the game asked.
    void SetInBackground(bool background);
    // Moves the fades on; `seconds` is real time.
    void Update(float seconds);

    bool deviceOpen() const { return open_; }
    bool IsPlaying(const std::string& channel) const;
    float Volume(const std::string& channel) const;
    // The clip's sound, loaded once; null when there is none.
    Mix_Chunk* Clip(const std::string& name);

  private:
    struct Channel {
        int mixer = -1;  // the mixer channel while it plays
        float volume = 1;
        float fadeFrom = 1, fadeTo = 1, fadeSeconds = 0, fadeElapsed = 0;
        bool fading = false;
        bool looping = false;
        std::uint32_t startedTicks = 0;  // when the clip started, for the end of a looping clip's cycle
        std::uint32_t clipMs = 0;        // one cycle of the clip
    };
    int TakeMixerChannel();
    void ApplyVolume(const Channel& c);
    void ApplyPause();

    std::string folder_;
    bool open_ = false;
    bool startedAudio_ = false;
    std::map<std::string, Channel> channels_;
    std::map<std::string, Mix_Chunk*> clips_;  // null entries remember missing clips
    std::vector<bool> mixerUsed_;
    float globalVolume_ = 1;
    bool pausedAll_ = false;
    bool background_ = false;
};

}  // namespace engine
