/*
 * Plays clips for a screen through one audio source, made on first use.
 */
#include "lobby/SoundManager.h"

#include "platform/audio.h"

SoundManager* SoundManager::Instance() { return engine::Announced<SoundManager>::Current(); }

void SoundManager::Awake() { engine::Announced<SoundManager>::Shown(*this); }

void SoundManager::OnDestroy() { engine::Announced<SoundManager>::Gone(*this); }

void SoundManager::PlayAudioSfx(const std::string& clip) {
    engine::AudioSource* source = gameSfxAudio.get();
    // Also taken when an earlier source has gone, so the weak handle is filled again.
    if (!source) {
        source = object().AddComponent<engine::AudioSource>();
        gameSfxAudio = engine::Weak<engine::AudioSource>(source);
    }
    source->clip = clip;
    source->Play();
}
