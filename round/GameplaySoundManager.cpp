/*
 * Picks the audio source that belongs to a kind of sound and plays the clip on it as a one-shot.
 * Callers use the static Play, which finds the announced instance and passes the request to
 * PlayAudioSfx, where the sound setting is read anew for each request. Awake and SetSoundsMuted
 * both walk the list from Sources(), the first to fill empty slots, the second to fade them.
 */
#include "round/GameplaySoundManager.h"

#include "platform/services.h"
#include "round/RoundServices.h"

GameplaySoundManager* GameplaySoundManager::Instance() { return engine::Announced<GameplaySoundManager>::Current(); }

void GameplaySoundManager::Play(ClipType kind, const std::string& clip) {
    if (GameplaySoundManager* m = Instance()) m->PlayAudioSfx(kind, clip);
}

// Returns the addresses of the pointer members, not their values, so that Awake can write a new
// source into an empty slot. A source left out here would be neither created nor muted.
std::array<engine::AudioSource**, 11> GameplaySoundManager::Sources() {
    return {&cellDaubSource,        &wrongDaubSource,        &powerupBarSource,    &powerupRocketSource,
            &powerupDaubSource,     &powerupCellSource,      &chestCellDaubSource, &coinCellDaubSource,
            &ticketsCellDaubSource, &doubleXpCellDaubSource, &bingoSoundSource};
}

void GameplaySoundManager::OnDestroy() { engine::Announced<GameplaySoundManager>::Gone(*this); }

void GameplaySoundManager::Awake() {
    engine::Announced<GameplaySoundManager>::Shown(*this);
    int i = 0;
    for (engine::AudioSource** source : Sources()) {
        if (!*source) *source = object().AddChild("sound_" + std::to_string(i))->AddComponent<engine::AudioSource>();
        // The index also counts slots that were already filled, so a child's name follows its
        // slot: the last one is "sound_10" even if it is the sole source created.
        ++i;
    }
}

engine::AudioSource* GameplaySoundManager::SourceFor(ClipType kind) const {
    switch (kind) {
        case ClipType::CELL_DAUB_CLIP: return cellDaubSource;
        case ClipType::WRONG_DAUB_CLIP: return wrongDaubSource;
        case ClipType::COINS_CELL_CLIP: return coinCellDaubSource;
        case ClipType::CHEST_CELL_CLIP: return chestCellDaubSource;
        case ClipType::TICKETS_CELL_CLIP: return ticketsCellDaubSource;
        case ClipType::DOUBLE_XP_CELL_CLIP: return doubleXpCellDaubSource;
        case ClipType::POWERUP_CELL_CLIP: return powerupCellSource;
        case ClipType::POWERUP_ROCKET_CLIP: return powerupRocketSource;
        case ClipType::POWERUP_DAUB_CLIP: return powerupDaubSource;
        case ClipType::BINGO_SOUND_CLIP: return bingoSoundSource;
        case ClipType::POWERUP_BAR_CLIP: return powerupBarSource;
    }
    return nullptr;
}

void GameplaySoundManager::PlayAudioSfx(ClipType kind, const std::string& clip) {
    if (!RoundServices::Current().IsSoundEnabled()) return;
    if (engine::AudioSource* source = SourceFor(kind)) source->PlayOneShot(clip);
}

void GameplaySoundManager::SetSoundsMuted(bool muted) {
    auto* audio = engine::Services::Get<engine::Audio>();
    if (!audio) return;
    // This changes channel volumes and nothing else, so clips requested while muted are still
    // started.
    for (engine::AudioSource** source : Sources())
        if (*source) audio->FadeVolume((*source)->channel(), muted ? 0.0f : 1.0f, 0.3f);
}
