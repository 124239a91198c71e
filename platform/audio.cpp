/*
 * Passes a source's play, loop and stop requests to the audio service, each source on its own
 * channel.
 */
#include "platform/audio.h"
#include "platform/services.h"

namespace engine {

namespace {
int nextChannel = 1;
}

// The counter yields source1, source2 and so on, so sources do not replace each other's sound.
AudioSource::AudioSource() : channel_("source" + std::to_string(nextChannel++)) {}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::Play() {
    if (clip.empty()) return;
    if (auto* audio = Services::Get<Audio>()) audio->Play(channel_, clip, loop);
}

// Shares the main channel, so the one-shot replaces whatever the source was playing.
void AudioSource::PlayOneShot(const std::string& oneShotClip) {
    if (oneShotClip.empty()) return;
    if (auto* audio = Services::Get<Audio>()) audio->Play(channel_, oneShotClip, false);
}

void AudioSource::PlayOneShotLayered(const std::string& oneShotClip) {
    if (oneShotClip.empty()) return;
    layeredUsed_ = true;
    if (auto* audio = Services::Get<Audio>()) audio->Play(channel_ + ".layer", oneShotClip, false);
}

void AudioSource::SetLooping(bool looping) {
    loop = looping;
    if (auto* audio = Services::Get<Audio>()) audio->SetLooping(channel_, looping);
}

void AudioSource::Stop() {
    if (auto* audio = Services::Get<Audio>()) {
        audio->Stop(channel_);
        // The second channel is stopped only if a layered one-shot was ever requested.
        if (layeredUsed_) audio->Stop(channel_ + ".layer");
    }
}

void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
