// Sound: clips played by name on named channels, volume fades, the global volume and a pause of all audio.
#pragma once

#include <string>

#include "platform/object.h"

namespace engine {

class Audio {
  public:
    virtual ~Audio() = default;

    // Plays a clip on a channel, replacing what the channel played.
    virtual void Play(const std::string& channel, const std::string& clip, bool loop) = 0;
    virtual void Stop(const std::string& channel) = 0;
    // Switches the looping of what the channel plays: off lets a looping clip end with its current cycle.
    virtual void SetLooping(const std::string& channel, bool loop) = 0;
    // Moves the channel's volume to `to` over `seconds` (0: at once).
    virtual void FadeVolume(const std::string& channel, float to, float seconds) = 0;
    virtual void SetGlobalVolume(float volume) = 0;
    virtual float GlobalVolume() const = 0;
    virtual void SetPauseAll(bool paused) = 0;
    virtual bool PausedAll() const = 0;
};

// A sound player on a screen object: its own channel on the audio service. Without the service it is silent.
class AudioSource : public Behaviour {
  public:
    AudioSource();

    std::string clip;
    bool playOnAwake = false;
    bool loop = false;

    const std::string& channel() const { return channel_; }
    void Play();
    void PlayOneShot(const std::string& oneShotClip);
    // A one-shot on the source's second channel, so what the source plays goes on under it.
    void PlayOneShotLayered(const std::string& oneShotClip);
    // Looping of the playing clip too: switched off, a looping clip ends with its current cycle.
    void SetLooping(bool looping);
    void Stop();

    void Awake() override;
    void OnDestroy() override;

  private:
    std::string channel_;
    bool layeredUsed_ = false;
};

}  // namespace engine
