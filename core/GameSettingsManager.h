// The player's six on/off switches (voice, music, sound effects, notifications, vibration, card swipe).
// They live in the player record, so they are saved with it and reach the backend with the sync's player
// update; this manager answers them for every feature and changes them for the settings screens. On its
// first frame it moves the values an earlier version kept under keys of its own into the record.
#pragma once

#include "core/BaseManager.h"
#include "core/PendingChanges.h"
#include "core/SubmitPendingFlag.h"

class GameSettingsManager : public BaseManager<GameSettingsManager> {
  public:
    // Earlier versions' keys; voice, sound, music and notifications stored 0 for on.
    static constexpr const char* VOICE_ENABLED_KEY = "playvoice";
    static constexpr const char* SOUND_ENABLED_KEY = "playsoundeffect";
    static constexpr const char* MUSIC_ENABLED_KEY = "playmusic";
    static constexpr const char* VIBRATION_ENABLED_KEY = "haptic_feedback_enabled";
    static constexpr const char* NOTIFICATIONS_ENABLED_KEY = "notificationsAllowed";
    // Mirrors kept outside the record: the music one is read before the record is loaded.
    static constexpr const char* NOTIFICATIONS_ENABLED_LOCAL_PARAM_KEY = "notifications_enabled_param";
    static constexpr const char* MUSIC_ENABLED_LOCAL_PARAM_KEY = "music_enabled_param";
    // The earlier key of the card-swipe switch.
    static constexpr const char* SWIPE_ENABLED_LOCAL_PARAM_KEY = "card_swipe_enabled_param";

    static constexpr int PARAM_ENABLED = 1;
    static constexpr int PARAM_DISABLED = 0;
    static constexpr int SFX_STATUS_ENABLED = 0;
    static constexpr int SFX_STATUS_DISABLED = 1;
    static constexpr int NOTIFICATIONS_STATUS_ENABLED = 0;
    static constexpr int NOTIFICATIONS_STATUS_DISABLED = 1;
    static constexpr int VIBRATION_STATUS_ENABLED = 1;

    bool isReady = false;
    // A switch changed since the last accepted player update.
    SubmitPendingFlag submitPending{PendingFlagNames::GAME_SETTINGS};

    // Each false while there is no player record.
    bool IsVoiceEnabled() const;
    bool IsMusicEnabled() const;
    bool IsSoundEnabled() const;
    // The switch and the system's permission, both.
    bool AreNotificationsEnabled() const;
    bool IsVibrationEnabled() const;
    bool IsCardSwipeEnabled() const;

    // Each sets the switch, marks it for the backend and asks for a local save of the record.
    void SetVoiceEnabled(bool enabled);
    void SetSoundEnabled(bool enabled);
    // Also writes the music mirror to disk at once.
    void SetMusicEnabled(bool enabled);
    // Also writes the notifications mirror to disk at once.
    void SetNotificationsEnabled(bool enabled);
    void SetVibrationEnabled(bool enabled);
    void SetSwipeEnabled(bool enabled);

    void Start() override;

  private:
    void MoveEarlierKeys();
    void Changed();
};
