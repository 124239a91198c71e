/*
 * Connects the settings tab's switches to the stored game settings and prepares the support mail.
 * Start gives each toggle its stored state and a handler; a tap flips the toggle, which then calls
 * the handler with the new state to store it. Notifications differ, because their switch may be
 * answered later and may end up other than asked, so that toggle is set again from the answer and
 * whenever the app regains focus. The support mail is put together from the player data, the
 * config and the saved logs, then handed to the share sheet.
 */
#include "lobby/SettingsPanelScript.h"

#include <algorithm>
#include <memory>

#include "core/AnalyticsManager.h"
#include "core/GameConfig.h"
#include "core/GameSettingsManager.h"
#include "core/MasterDataSaver.h"
#include "engagement/GameNotificationsManager.h"
#include "lobby/SettingsToggleScript.h"
#include "lobby/backGroundMusic.h"
#include "platform/browser.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/services.h"

namespace {

// Null while there is no settings manager; the toggles then show off and taps store nothing.
GameSettingsManager* Switches() { return GameSettingsManager::Instance(); }

// Gives a toggle its state and a callback to one of the panel's methods. A toggle that is not set
// is skipped, and the weak handle turns a tap into nothing once the panel is gone.
template <class Handler>
void InitToggle(SettingsPanelScript* panel, const engine::Weak<SettingsToggleScript>& toggle, bool enabled,
                Handler handler) {
    SettingsToggleScript* t = toggle.get();
    if (!t) return;
    engine::Weak<SettingsPanelScript> self(panel);
    t->Init(enabled, [self, handler](bool state) {
        if (SettingsPanelScript* p = self.get()) (p->*handler)(state);
    });
}

bool EndsWith(const std::string& text, const std::string& end) {
    // The size check comes first because the subtraction would wrap around for a text shorter than
    // the ending. For "log_file_1.log", 14 characters long, the comparison starts at 10.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

void SettingsPanelScript::Start() {
    const GameSettingsManager* s = Switches();
    InitToggle(this, voiceToggle, s && s->IsVoiceEnabled(), &SettingsPanelScript::OnVoiceToggleClicked);
    InitToggle(this, soundToggle, s && s->IsSoundEnabled(), &SettingsPanelScript::OnSoundToggleClicked);
    InitToggle(this, musicToggle, s && s->IsMusicEnabled(), &SettingsPanelScript::OnMusicToggleClicked);
    InitNotificationsToggle(s && s->AreNotificationsEnabled());
    InitToggle(this, vibrationsToggle, s && s->IsVibrationEnabled(), &SettingsPanelScript::OnVibrationsToggleClicked);
    InitToggle(this, swipeToggle, s && s->IsCardSwipeEnabled(), &SettingsPanelScript::OnSwipeToggleClicked);
}

// Used for the first state and for each later correction. Init on the toggle redraws it without
// calling the handler, so a correction does not send another request.
void SettingsPanelScript::InitNotificationsToggle(bool enabled) {
    InitToggle(this, notificationsToggle, enabled, &SettingsPanelScript::OnNotificationsToggleClicked);
}

void SettingsPanelScript::OnApplicationFocus(bool focused) {
    if (!focused) return;
    // A change made in the system's settings shows at once.
    const GameSettingsManager* s = Switches();
    const bool enabled = s && s->AreNotificationsEnabled();
    engine::Log::Warning(std::string("AreNotificationsEnabled ") + (enabled ? "True" : "False"));
    InitNotificationsToggle(enabled);
}

void SettingsPanelScript::OnVoiceToggleClicked(bool state) {
    if (GameSettingsManager* s = Switches()) s->SetVoiceEnabled(state);
}

void SettingsPanelScript::OnSoundToggleClicked(bool state) {
    if (GameSettingsManager* s = Switches()) s->SetSoundEnabled(state);
}

void SettingsPanelScript::OnMusicToggleClicked(bool state) {
    if (GameSettingsManager* s = Switches()) s->SetMusicEnabled(state);
    // The stored switch and the music player are told separately, so that music already playing
    // follows the tap too.
    if (backGroundMusic* music = backGroundMusic::Instance()) music->SetPlayMusicEnabled(state);
}

void SettingsPanelScript::OnVibrationsToggleClicked(bool state) {
    if (GameSettingsManager* s = Switches()) s->SetVibrationEnabled(state);
    // Counted for switching off, not for switching on.
    if (!state) AnalyticsManager::RegisterCustomEvent("haptic_feedback_off");
}

void SettingsPanelScript::OnSwipeToggleClicked(bool state) {
    if (GameSettingsManager* s = Switches()) s->SetSwipeEnabled(state);
}

void SettingsPanelScript::OnNotificationsToggleClicked(bool state) {
    // Numbers this tap. If a first tap gets 1 and a second gets 2 before the first is answered,
    // answer 1 no longer matches the counter and leaves the toggle alone.
    const int request = ++notificationsRequest_;
    // Shared with the callback, which may run during the call below or long after this method has
    // returned; a plain local would be gone by then.
    auto answered = std::make_shared<bool>(false);
    if (GameNotificationsManager* notifications = GameNotificationsManager::Instance()) {
        engine::Weak<SettingsPanelScript> self(this);
        // The toggle shows what the switch ended up as, on or off.
        notifications->SetNotificationsEnabled(state, [self, request, answered](bool enabled) {
            *answered = true;
            SettingsPanelScript* p = self.get();
            if (p && request == p->notificationsRequest_) p->InitNotificationsToggle(enabled);
        });
    }
    // No answer yet (a permission request is open): the toggle shows the switch as it stands until then.
    if (!*answered) {
        // The tap has already flipped the toggle's picture, so it is put back to the stored state.
        // This also covers a missing notifications manager, where no answer will come.
        const GameSettingsManager* s = Switches();
        InitNotificationsToggle(s && s->AreNotificationsEnabled());
    }
}

void SettingsPanelScript::OnPrivacyPolicyButtonClicked() {
    if (!engine::OpenWebAddress(privacyPolicyUrl))
        engine::Log::Warning("Privacy policy not opened: no web address set (" + privacyPolicyUrl + ")");
}

engine::ShareRequest SettingsPanelScript::SupportMailRequest() {
    // Both stay empty without a player data store; the mail is still made, with blanks in their
    // places.
    std::string username, playerID;
    if (const MasterDataSaver* store = MasterDataSaver::Instance()) {
        username = store->playerUsername;
        playerID = store->playerID;
    }
    engine::ShareRequest request;
    request.subject = "Bug Report - " + username;
    request.text = "Player Username: " + username + "\nPlayer ID: " + playerID + "\n\n";
    if (const GameConfig* config = GameConfig::Instance())
        if (const GameplayData* gameplay = config->GameplayData())
            request.emailRecipient = gameplay->log_submit_email_address;

    const auto* files = engine::Services::Get<engine::Files>();
    // Without file access the mail goes out without logs.
    if (!files) return request;
    std::vector<engine::FileInfo> logs;
    for (const engine::FileInfo& file : files->List(engine::Folder::TemporaryCache, "")) {
        // Searching backwards from position 0 can match at the very start alone, so
        // "old_log_file_1.log" is skipped; "log_file_1.log.gz" fails on its ending.
        if (file.name.rfind(LOG_FILE_PREFIX, 0) != 0 || !EndsWith(file.name, LOG_FILE_SUFFIX)) continue;
        logs.push_back(file);
    }
    // Newest first; logs with the same time keep the order in which the folder listed them.
    std::stable_sort(logs.begin(), logs.end(),
                     [](const engine::FileInfo& a, const engine::FileInfo& b) { return a.modified > b.modified; });
    for (const engine::FileInfo& file : logs) {
        const std::string path = files->PathOf(engine::Folder::TemporaryCache, "", file.name);
        // A file without a usable path cannot be attached, so it is left out and the others still
        // go.
        if (path.empty()) continue;
        engine::Log::Info("found log file: " + path);
        request.files.push_back(path);
    }
    return request;
}

void SettingsPanelScript::OnSupportButtonClicked() {
    auto* share = engine::Services::Get<engine::ShareSheet>();
    if (!share) {
        engine::Log::Warning("Support mail not sent: no share sheet");
        return;
    }
    // The answer may come after the popup is gone; it only logs.
    share->Share(SupportMailRequest(), [](engine::ShareResult result, const std::string& app) {
        engine::Log::Info(std::string("Share result: ") + engine::ShareResultName(result) + ", selected app: " + app);
    });
}
