// The round's sound effects: one sound player per kind, silent while the player's sound switch is off,
// faded out and in when the round is interrupted and resumed. Clips belong to the callers.
#pragma once

#include <array>
#include <string>

#include "platform/audio.h"
#include "platform/object.h"

class GameplaySoundManager : public engine::Behaviour {
  public:
    enum class ClipType {
        CELL_DAUB_CLIP = 0,
        WRONG_DAUB_CLIP = 1,
        COINS_CELL_CLIP = 2,
        CHEST_CELL_CLIP = 3,
        TICKETS_CELL_CLIP = 4,
        DOUBLE_XP_CELL_CLIP = 5,
        POWERUP_CELL_CLIP = 6,
        POWERUP_ROCKET_CLIP = 7,
        POWERUP_DAUB_CLIP = 8,
        BINGO_SOUND_CLIP = 9,
        POWERUP_BAR_CLIP = 10,
    };

    engine::AudioSource* cellDaubSource = nullptr;
    engine::AudioSource* wrongDaubSource = nullptr;
    engine::AudioSource* powerupBarSource = nullptr;
    engine::AudioSource* powerupRocketSource = nullptr;
    engine::AudioSource* powerupDaubSource = nullptr;
    engine::AudioSource* powerupCellSource = nullptr;
    engine::AudioSource* chestCellDaubSource = nullptr;
    engine::AudioSource* coinCellDaubSource = nullptr;
    engine::AudioSource* ticketsCellDaubSource = nullptr;
    engine::AudioSource* doubleXpCellDaubSource = nullptr;
    engine::AudioSource* bingoSoundSource = nullptr;

    // The bingo screen's sound manager, announced while it lives.
    static GameplaySoundManager* Instance();
    // Plays through the instance when there is one.
    static void Play(ClipType kind, const std::string& clip);

    // Makes the eleven sound players the screen data did not give.
    void Awake() override;
    void OnDestroy() override;
    void PlayAudioSfx(ClipType kind, const std::string& clip);
    void SetSoundsMuted(bool muted);
    engine::AudioSource* SourceFor(ClipType kind) const;

  private:
    std::array<engine::AudioSource**, 11> Sources();
};
