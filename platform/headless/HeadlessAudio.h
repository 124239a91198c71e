// A recording audio service: what plays on each channel, the volumes and the global pause.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/audio.h"

namespace engine {

class HeadlessAudio : public Audio {
  public:
    void Play(const std::string& channel, const std::string& clip, bool loop) override;
    void Stop(const std::string& channel) override;
    void SetLooping(const std::string& channel, bool loop) override;
    void FadeVolume(const std::string& channel, float to, float seconds) override;
    void SetGlobalVolume(float volume) override;
    float GlobalVolume() const override { return globalVolume_; }
    void SetPauseAll(bool paused) override;
    bool PausedAll() const override { return paused_; }

    // The clips played, in order, whatever the channel.
    std::vector<std::string> PlayedClips() const;

    std::map<std::string, std::string> playing;  // channel -> clip
    std::map<std::string, float> volumes;        // channel -> target volume
    std::map<std::string, bool> looping;         // channel -> whether its clip loops
    // e.g. "play source3 slide_down", "stop source3", "loop source3 off", "fade source3 0 0.5", "volume 1",
    // "pause".
    std::vector<std::string> calls;

  private:
    float globalVolume_ = 1;
    bool paused_ = false;
};

}  // namespace engine
