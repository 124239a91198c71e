#include "lobby/SoundManager.h"

#include "platform/audio.h"

SoundManager* SoundManager::Instance() {
    if (!instance_)
        if (engine::Engine* e = engine::Engine::TryCurrent())
            instance_ = engine::Weak<SoundManager>(e->FindObjectOfType<SoundManager>(true));
    return instance_.get();
}

void SoundManager::PlayAudioSfx(const std::string& clip) {
    engine::AudioSource* source = gameSfxAudio.get();
    if (!source) {
        source = object().AddComponent<engine::AudioSource>();
        gameSfxAudio = engine::Weak<engine::AudioSource>(source);
    }
    source->clip = clip;
    source->Play();
}
