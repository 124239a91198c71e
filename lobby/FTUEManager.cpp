/*
 * Decides which introductory popups and steps are due, from stored flags, the rounds played and
 * configured trigger values. The pending methods answer the question, and the matching setters
 * store a flag that keeps a popup from returning or, after a rejection, allows the retry.
 * Acceptance of the privacy policy is kept apart, as a date text in the player's save data that
 * also goes to the server.
 */
#include "lobby/FTUEManager.h"

#include "collections/CollectionsProgressManager.h"
#include "core/CycleTime.h"
#include "core/GameConfig.h"
#include "core/GlobalVars.h"
#include "core/MasterDataSaver.h"
#include "engagement/GameNotificationsManager.h"
#include "platform/device.h"
#include "platform/formats.h"
#include "platform/log.h"
#include "platform/services.h"
#include "platform/stored_settings.h"

namespace {

const MasterDataSaver* Store() { return MasterDataSaver::Instance(); }
int RoundsPlayed() { return Store() ? Store()->roundsPlayed : 0; }

// Null until the configuration holds its simple values; the popups that need a trigger value then
// mostly count as not due.
const ConfigSimpleValue* SimpleValues() {
    GameConfig* config = GameConfig::Instance();
    return config && config->HasConfigSimpleValue() ? &config->ConfigSimpleValue() : nullptr;
}

const GameplayData* Gameplay() {
    GameConfig* config = GameConfig::Instance();
    return config ? config->GameplayData() : nullptr;
}

void NotificationsLog(const std::string& line) {
    GlobalVars::ShowLog("FTUEManager", "HasNotificationsExplainedPopupPending", line);
}

}  // namespace

// Only the value 1 counts as set. Without the settings service each flag reads as not set.
bool FTUEManager::IsSet(const char* key) {
    const auto* settings = engine::Services::Get<engine::StoredSettings>();
    return settings && settings->GetInt(key, 0) == 1;
}

void FTUEManager::Set(const char* key) {
    auto* settings = engine::Services::Get<engine::StoredSettings>();
    if (!settings) return;
    // Saved right away, so the flag does not depend on a later save.
    settings->SetInt(key, 1);
    settings->Save();
}

bool FTUEManager::HasUsernamePopupPending() const {
    const ConfigSimpleValue* values = SimpleValues();
    // The round count must match exactly: with a trigger of 3 the popup is due after round 3 and
    // no longer after round 4.
    return !IsSet(username_popup_triggered) && values && RoundsPlayed() == values->CreateUsernamePopupTriggerRounds;
}

void FTUEManager::SetUsernamePopupActivated() { Set(username_popup_triggered); }

// Meant for players who installed before the configured day. Not const, because unusable dates set
// the flag.
bool FTUEManager::HasNewLobbyPopupPending() {
    if (IsSet(new_lobby_popup_triggered)) return false;
    const MasterDataSaver* store = Store();
    const GameplayData* gameplay = Gameplay();
    const auto installed =
        store ? engine::formats::ParseDateTime(store->installDate, engine::formats::kDayMonthYear) : std::nullopt;
    const auto validation = gameplay ? engine::formats::ParseDateTime(gameplay->new_lobby_popup_validation_date,
                                                                      engine::formats::kDayMonthYear)
                                     : std::nullopt;
    // A missing store or missing gameplay data ends up here too and retires the popup for good, so
    // both must be loaded before this is called.
    if (!installed || !validation) {
        Set(new_lobby_popup_triggered);
        engine::Log::Info("no valid install date or param found, skipping popup");
        return false;
    }
    // Whole days are compared: an install on the day before qualifies, one on the same day does
    // not, whatever the hour.
    return installed->Date() < validation->Date();
}

void FTUEManager::SetNewLobbyPopupActivated() { Set(new_lobby_popup_triggered); }

bool FTUEManager::HasNotificationsExplainedPopupPending() const {
    if (IsSet(notifications_popup_triggered)) return false;
    const GameNotificationsManager* notifications = GameNotificationsManager::Instance();
    if (notifications && notifications->ArePushNotificationsAvailable()) {
        NotificationsLog("Notifications already enabled on device, skipping Notifications Explained popup");
        return false;
    }
    const ConfigSimpleValue* values = SimpleValues();
    // Without configured values the trigger is 0, so the popup can be due before the first round.
    const int trigger = values ? values->NotificationsExplainedTrigger : 0;
    const int rounds = RoundsPlayed();
    const MasterDataSaver* store = Store();
    const bool gameSwitchOn = store && store->settingsData.notifications;
    const bool granted =
        notifications && notifications->GetPermissionStatus() == NotificationsStatus::NOTIFICATION_STATUS_ACCEPTED;
    // With the game's switch on but no permission granted, the popup stays due from the trigger
    // onwards. Otherwise only the exact round counts: with a trigger of 5 and 7 rounds played it
    // is due in the first case only.
    if (gameSwitchOn && rounds >= trigger && !granted) {
        NotificationsLog(
            "Notifications already enabled on game, but permission not granted on device, Notifications Explained "
            "popup pending");
        return true;
    }
    const bool due = rounds == trigger;
    NotificationsLog("Required rounds played: " + std::to_string(trigger) + ", current: " + std::to_string(rounds) +
                     (due ? ",  Notifications Explained popup pending" : ", skipping Notifications Explained popup"));
    return due;
}

void FTUEManager::SetNotificationsExplainedPopupActivated() { Set(notifications_popup_triggered); }

void FTUEManager::SetNotificationsExplainedPopupRejected() { Set(notifications_popup_rejected); }

// Needs both an earlier showing and a rejection. Nothing here clears those flags, so it stays due
// once the trigger is reached.
bool FTUEManager::HasNotificationsExplainedRetryPopupPending() const {
    const auto* settings = engine::Services::Get<engine::StoredSettings>();
    const ConfigSimpleValue* values = SimpleValues();
    return settings && settings->HasKey(notifications_popup_triggered) && IsSet(notifications_popup_rejected) &&
           values && RoundsPlayed() >= values->NotificationsNativeTrigger;
}

// A missing store reads as zero rounds, so the collection index alone decides then.
bool FTUEManager::FirstRoundExperiencePending() const {
    const CollectionsProgressManager* progress = CollectionsProgressManager::Instance();
    return RoundsPlayed() == 0 && progress && progress->GetNextUnlockedCollectionIndex() == 1;
}

bool FTUEManager::IntroductorySlidesPending() const {
    const GameplayData* gameplay = Gameplay();
    return gameplay && gameplay->introductory_slides_enabled && Store() && RoundsPlayed() == 1;
}

bool FTUEManager::PrivacyPolicyPopupPending() const {
    const MasterDataSaver* store = Store();
    // Without a store acceptance cannot be shown, so the popup counts as pending.
    return !store || store->privacyPolicyAccepted.empty();
}

void FTUEManager::SetPrivacyPolicyPopupAccepted() {
    MasterDataSaver* store = MasterDataSaver::Instance();
    if (!store) return;
    auto* device = engine::Services::Get<engine::Device>();
    // Uses the device's local time, or the system clock when there is no device service, cut to
    // whole seconds.
    const auto now = device ? ToSysSeconds(device->LocalNow())
                            : std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    // Any non-empty text counts as acceptance, so it must be in place before the data is sent.
    store->privacyPolicyAccepted = FormatInvariantDateTime(now);
    store->SaveUserDataToServer();
}
