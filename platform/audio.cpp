#include "platform/audio.h"

namespace engine {

namespace {
int nextChannel = 1;
}

AudioSource::AudioSource() : channel_("source" + std::to_string(nextChannel++)) {}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::Play() {
    if (clip.empty()) return;
    if (auto* audio = Services::Get<Audio>()) audio->Play(channel_, clip, loop);
}

void AudioSource::PlayOneShot(const std::string& oneShotClip) {
    if (oneShotClip.empty()) return;
    if (auto* audio = Services::Get<Audio>()) audio->Play(channel_, oneShotClip, false);
}

void AudioSource::Stop() {
    if (auto* audio = Services::Get<Audio>()) audio->Stop(channel_);
}

void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
