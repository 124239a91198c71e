// The sound effects of a legacy screen: the screen's one manager, found on first use.
#pragma once

#include <string>

#include "platform/engine.h"

namespace engine {
class AudioSource;
}

class SoundManager : public engine::Behaviour {
  public:
    engine::Weak<engine::AudioSource> gameSfxAudio;

    // The manager of the loaded screens, kept until it is removed.
    static SoundManager* Instance();
    void PlayAudioSfx(const std::string& clip);

  private:
    static inline engine::Weak<SoundManager> instance_;
};
