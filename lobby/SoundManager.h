// The sound effects of a legacy screen: the screen's one manager, announced while it lives.
#pragma once

#include <string>

#include "platform/object.h"

namespace engine {
class AudioSource;
}

class SoundManager : public engine::Behaviour {
  public:
    engine::Weak<engine::AudioSource> gameSfxAudio;

    // The manager of the loaded screens, kept until it is removed.
    static SoundManager* Instance();
    void PlayAudioSfx(const std::string& clip);

    void Awake() override;
    void OnDestroy() override;
};
