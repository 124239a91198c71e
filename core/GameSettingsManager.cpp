/*
 * Reads and writes the player's switches, which live in the player data store's record and not in
 * this class. Start first moves values left under earlier stored keys into that record and then
 * reports ready. Each setter changes the record and ends in Changed(), which marks the change for
 * submission and has the store save; music and notifications are also copied to a stored key of
 * their own.
 */
#include "core/GameSettingsManager.h"

#include "core/MasterDataSaver.h"
#include "core/PlayerSwitches.h"
#include "platform/services.h"
#include "platform/stored_settings.h"

namespace {

// Fetched anew on each use and not kept, because the pointer leads into the store and a client
// reload destroys the store.
UserRequest::GameSettingsData* Switches() {
    MasterDataSaver* store = MasterDataSaver::Instance();
    return store ? &store->settingsData : nullptr;
}

// Takes the field as a pointer to member, so all getters share one null test; without a store each
// switch reads as off.
bool Read(bool UserRequest::GameSettingsData::*field) {
    const UserRequest::GameSettingsData* s = Switches();
    return s && s->*field;
}

// Saves at once, so the copy does not depend on a later save by someone else.
void WriteMirror(const char* key, bool enabled) {
    auto* settings = engine::Services::Get<engine::StoredSettings>();
    if (!settings) return;
    settings->SetInt(key, enabled ? GameSettingsManager::PARAM_ENABLED : GameSettingsManager::PARAM_DISABLED);
    settings->Save();
}

}  // namespace

// Moving comes first, so whoever waits for isReady already sees the moved values.
void GameSettingsManager::Start() {
    MoveEarlierKeys();
    isReady = true;
}

void GameSettingsManager::MoveEarlierKeys() {
    auto* settings = engine::Services::Get<engine::StoredSettings>();
    UserRequest::GameSettingsData* s = Switches();
    // Without the record there is nowhere to move the values to; the keys stay for a later run.
    if (!settings || !s) return;

    // Each key carries its own "on" number, because voice, sound and music, vibration,
    // notifications and swipe use different constants.
    struct EarlierKey {
        const char* key;
        bool UserRequest::GameSettingsData::*field;
        int onValue;
    };
    const EarlierKey keys[] = {
        {VOICE_ENABLED_KEY, &UserRequest::GameSettingsData::voice, SFX_STATUS_ENABLED},
        {SOUND_ENABLED_KEY, &UserRequest::GameSettingsData::sound, SFX_STATUS_ENABLED},
        {MUSIC_ENABLED_KEY, &UserRequest::GameSettingsData::music, SFX_STATUS_ENABLED},
        {VIBRATION_ENABLED_KEY, &UserRequest::GameSettingsData::vibaration, VIBRATION_STATUS_ENABLED},
        {NOTIFICATIONS_ENABLED_KEY, &UserRequest::GameSettingsData::notifications, NOTIFICATIONS_STATUS_ENABLED},
        {SWIPE_ENABLED_LOCAL_PARAM_KEY, &UserRequest::GameSettingsData::card_swipe, PARAM_ENABLED},
    };
    for (const EarlierKey& k : keys) {
        // An absent key leaves the record's switch as it is; it does not turn it off.
        if (!settings->HasKey(k.key)) continue;
        // Only the exact "on" number gives true; any other stored number gives false.
        s->*k.field = settings->GetInt(k.key) == k.onValue;
        submitPending = true;
        // Removing the key makes the move happen once. If it stayed, the next start would
        // overwrite a newer choice with the old value.
        settings->DeleteKey(k.key);
    }
}

bool GameSettingsManager::IsVoiceEnabled() const { return Read(&UserRequest::GameSettingsData::voice); }
bool GameSettingsManager::IsMusicEnabled() const { return Read(&UserRequest::GameSettingsData::music); }
bool GameSettingsManager::IsSoundEnabled() const { return Read(&UserRequest::GameSettingsData::sound); }
bool GameSettingsManager::IsVibrationEnabled() const { return Read(&UserRequest::GameSettingsData::vibaration); }
bool GameSettingsManager::IsCardSwipeEnabled() const { return Read(&UserRequest::GameSettingsData::card_swipe); }

// Both sides must agree: a switch that is on still reads as off while the permission is refused,
// though the player's choice stays in the record.
bool GameSettingsManager::AreNotificationsEnabled() const {
    if (!Read(&UserRequest::GameSettingsData::notifications)) return false;
    // Without a notification manager the player's switch alone decides.
    const auto* permission = engine::Services::Get<NotificationPermission>();
    return !permission || permission->PushNotificationsAvailable();
}

// Shared end of all setters; call it after the record is changed, since it saves what the record
// holds at that moment.
void GameSettingsManager::Changed() {
    submitPending = true;
    if (MasterDataSaver* store = MasterDataSaver::Instance()) store->saveDataToStoredSettings();
}

void GameSettingsManager::SetVoiceEnabled(bool enabled) {
    if (auto* s = Switches()) s->voice = enabled;
    Changed();
}

void GameSettingsManager::SetSoundEnabled(bool enabled) {
    if (auto* s = Switches()) s->sound = enabled;
    Changed();
}

void GameSettingsManager::SetMusicEnabled(bool enabled) {
    if (auto* s = Switches()) s->music = enabled;
    WriteMirror(MUSIC_ENABLED_LOCAL_PARAM_KEY, enabled);
    Changed();
}

void GameSettingsManager::SetNotificationsEnabled(bool enabled) {
    if (auto* s = Switches()) s->notifications = enabled;
    WriteMirror(NOTIFICATIONS_ENABLED_LOCAL_PARAM_KEY, enabled);
    Changed();
}

void GameSettingsManager::SetVibrationEnabled(bool enabled) {
    if (auto* s = Switches()) s->vibaration = enabled;
    Changed();
}

// Do not add a mirror under SWIPE_ENABLED_LOCAL_PARAM_KEY here: MoveEarlierKeys treats that key as
// an earlier one and would consume it at the next start.
void GameSettingsManager::SetSwipeEnabled(bool enabled) {
    if (auto* s = Switches()) s->card_swipe = enabled;
    Changed();
}
