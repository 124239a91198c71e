// The store's requests outside the sync: username and avatar changes, the migration fetch and report,
// and another player's profile and trophies. None is retried.
#include "core/AnalyticsManager.h"
#include "core/EventStringConstants.h"
#include "core/GlobalVars.h"
#include "core/InternetConnectionChecker.h"
#include "core/MasterDataSaver.h"
#include "core/PlayerAvatarUpdateData.h"
#include "core/PlayerProfileData.h"
#include "core/SyncParticipant.h"
#include "core/TrophyGalleryData.h"
#include "platform/formats.h"
#include "platform/frame.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/screens.h"
#include "platform/services.h"
#include "platform/stored_settings.h"

namespace {

bool OnSplashScreen() {
    std::string name = engine::Engine::Current().screens().ActiveScreenName();
    const auto slash = name.rfind('/');
    if (slash != std::string::npos) name.erase(0, slash + 1);
    return name == "splashScreen";
}

}  // namespace

// ---- Username ----

void MasterDataSaver::UpdatePlayerUsername(const std::string& newPlayerUsername,
                                           std::function<void(int)> updateCallback) {
    StartTask(SubmitUpdatedUsernameToServer(newPlayerUsername, std::move(updateCallback)));
}

engine::Task MasterDataSaver::SubmitUpdatedUsernameToServer(std::string newPlayerUsername,
                                                            std::function<void(int)> updateCallback) {
    const std::string method = "SubmitUpdatedUsernameToServer";
    auto answer = [&updateCallback](int code) {
        if (updateCallback) updateCallback(code);
    };
    engine::FormFields f{{"playerID", playerID}, {"playerName", newPlayerUsername}, {"lastModified", Stamp()}};
    const std::string url = GenerateApi2URL("player_name_update");
    engine::HttpResult r = co_await engine::Post(url, f);
    if (r.Failed()) {
        Debug(method, r.error);
        answer(USERNAME_ERROR);
        co_return;
    }
    if (IsNoDataReply(r.text)) {
        // The popup waits for an answer with its continue button disabled.
        Debug(method, "No user data available");
        answer(USERNAME_ERROR);
        co_return;
    }
    Debug(method, "Player Username request completed ");
    PlayerNameUpdateData reply;
    if (!engine::json::FromText(r.text, reply)) LogUnreadable("player_name_update", r.text);
    switch (reply.status) {
        case 200:
            playerUsername = newPlayerUsername;
            TakeStamp(reply.info.modified);
            answer(USERNAME_UPDATED);
            break;
        case 110: answer(USERNAME_INVALID_WORDS); break;
        case 111: answer(USERNAME_ALREADY_USED); break;
        case 112: answer(USERNAME_INVALID_LENGTH); break;
        case 400:
            engine::Log::Error("ERROR 400 ON REQUEST! (SYNC ISSUE) " + url);
            answer(USERNAME_ERROR);
            break;
        default: answer(USERNAME_ERROR); break;
    }
}

// ---- Avatar ----

void MasterDataSaver::UpdatePlayerAvatarIndex(int newPlayerAvatarIndex) {
    avatarIndex = newPlayerAvatarIndex;
    StartTask(SubmitUpdatedAvatarIndexToServer(newPlayerAvatarIndex));
}

// The avatar is not part of the sync's player update: an update the backend did not take stays pending
// (also across a restart, for the same player) and goes again after the next sync that went through.
void MasterDataSaver::SetAvatarUpdatePending(bool pending) {
    auto* settings = engine::Services::Get<engine::StoredSettings>();
    if (!settings) return;
    if (pending) settings->SetString(KEY_AVATAR_UPDATE_PENDING, playerID);
    else if (settings->HasKey(KEY_AVATAR_UPDATE_PENDING)) settings->DeleteKey(KEY_AVATAR_UPDATE_PENDING);
    else return;
    settings->Save();
}

bool MasterDataSaver::IsAvatarUpdatePending() const {
    const auto* settings = engine::Services::Get<engine::StoredSettings>();
    return settings && !playerID.empty() && settings->GetString(KEY_AVATAR_UPDATE_PENDING) == playerID;
}

void MasterDataSaver::ResendPendingAvatarUpdate() {
    if (avatarUpdateRunning_ || !IsAvatarUpdatePending()) return;
    Debug("ResendPendingAvatarUpdate", "sending the avatar again");
    StartTask(SubmitUpdatedAvatarIndexToServer(avatarIndex));
}

engine::Task MasterDataSaver::SubmitUpdatedAvatarIndexToServer(int newPlayerAvatarIndex) {
    ++avatarUpdateRunning_;
    // A running sync is about to replace the stamp this request carries.
    while (syncRunning) co_await engine::NextFrame();
    const std::string sentFor = playerID;
    engine::FormFields f{{"playerID", playerID},
                         {"playerAvatarId", engine::formats::FormatInt(newPlayerAvatarIndex)},
                         {"lastModified", Stamp()}};
    const std::string url = GenerateApi2URL("player_avatar_update");
    engine::HttpResult r = co_await engine::Post(url, f);
    --avatarUpdateRunning_;
    // Another player's record took over meanwhile: this outcome is not theirs.
    if (sentFor != playerID) co_return;
    // The reply's stamp and the pending mark it clears are one save.
    engine::SaveGroup taking(engine::Stored());
    bool taken = false;
    if (r.Failed()) {
        Debug("SubmitUpdatedAvatarIndexToServer", r.error);
    } else if (!IsNoDataReply(r.text)) {
        PlayerAvatarUpdateData reply;
        if (engine::json::FromText(r.text, reply)) {
            TakeStamp(reply.info.modified);
            taken = reply.status == 200;
            if (!taken)
                Debug("SubmitUpdatedAvatarIndexToServer", "avatar refused, status " + std::to_string(reply.status));
        } else {
            LogUnreadable("player_avatar_update", r.text);
        }
    }
    // A later change sent meanwhile decides for itself.
    if (avatarUpdateRunning_ == 0 || !taken) SetAvatarUpdatePending(!taken);
}

// ---- Migration ----

void MasterDataSaver::OnMigrationRequestFailed(const std::string& url, const std::string& error) {
    isPlayerLoggedIn = false;
    Debug("", "Got error retrieving user data:");
    Debug("", url + ": " + error);
    if (OnSplashScreen())
        if (auto* checker = InternetConnectionChecker::Instance()) checker->ShowInternetConnectionPopup();
}

engine::Task MasterDataSaver::GetUserMigrationDataFromServerIEnum() {
    const std::string method = "GetUserMigrationDataFromServerIEnum";
    migrationDataFetchEnded = false;
    Debug(method, "Starting task");
    if (!isPlayerLoggedIn) {
        Debug(method, " ----NOT logged into Server----");
        LoginToServer();
        migrationDataFetchEnded = true;
        co_return;
    }
    if (LoadingStateListener) LoadingStateListener("Loading player migration data");
    engine::FormFields f{{"playerID", playerID}};
    const std::string url = GenerateApi2URL("player_migration_fetch");
    engine::HttpResult r = co_await engine::Post(url, f);
    if (r.Failed()) {
        OnMigrationRequestFailed(url, r.error);
    } else {
        Debug(method, "Got user data:");
        Debug(method, "playerMigrationResultString: " + MasterDataSaver::ReplyForLog(r.text));
        bool loaded = false;
        if (!IsNoDataReply(r.text)) {
            PlayerMigrationData data;
            if (engine::json::FromText(r.text, data)) {
                playerMigrationData = data;
                if (data.status == 200) {
                    playerMigrationDataLoaded = true;
                    AnalyticsManager::RegisterCustomEvent(EventStringConstants::Event_Funnel_MigrationDataObtained);
                    loaded = true;
                }
            } else {
                LogUnreadable("player_migration_fetch", r.text);
            }
        }
        if (!loaded) Debug(method, "No user migration data available");
        Debug(method, "--------start loading------");
    }
    Debug(method, "exiting ...GetUserMigrationDataFromServerIEnum");
    migrationDataFetchEnded = true;
}

void MasterDataSaver::SubmitMigrationCompletedToServer() {
    migrationReportAsked_ = true;
    checkedMigrationUI = 1;
    // The report is pending from the save that marks the screen seen: a kill before the backend took
    // it sends it at the next start.
    pendingChanges.Raise(PendingFlagNames::MIGRATION_REPORT);
    saveDataToStoredSettings();
    if (migrationReportRunning_) return;  // the report under way answers this tap too
    migrationSubmitted = false;
    reloadCompleted = false;
    migrationSubmitEnded = false;
    StartTask(SubmitMigrationCompletedIEnum());
}

void MasterDataSaver::ResendPendingMigrationReport() {
    if (migrationReportRunning_ || !pendingChanges.IsRaised(PendingFlagNames::MIGRATION_REPORT)) return;
    StartTask(SubmitMigrationCompletedIEnum());
}

engine::Task MasterDataSaver::SubmitMigrationCompletedIEnum() {
    const std::string method = "SubmitMigrationCompletedToServer";
    migrationReportRunning_ = true;
    const std::string player = playerID;
    // The backend credits the migration on the record it holds, and the refetch brings that back: the
    // device's own changes go first (the save's sync), or the credit would land on an older wallet and
    // the refetch give way to changes the backend never had. A sync that does not go through is asked
    // again; one that cannot for a while ends the report unsent, for the screen to offer START again.
    const double started = engine::Engine::Current().unscaledTime();
    double idleSince = -1;
    while (saveToStoredSettingsQueued || syncRunning || HasUnacknowledgedChanges(playerID)) {
        const double now = engine::Engine::Current().unscaledTime();
        if (now - started >= MIGRATION_RECORD_WAIT_SECONDS) break;
        if (saveToStoredSettingsQueued || syncRunning) {
            idleSince = -1;
        } else if (idleSince < 0) {
            idleSince = now;
        } else if (now - idleSince >= MIGRATION_SYNC_RETRY_SECONDS) {
            idleSince = -1;
            SaveUserDataToServer();
        }
        co_await engine::NextFrame();
    }
    const bool recordTaken = !saveToStoredSettingsQueued && !syncRunning && !HasUnacknowledgedChanges(playerID);
    if (!recordTaken) {
        engine::Log::Warning(
            "MasterDataSaver: the backend has not taken the player's record; the migration "
            "report waits for the next try");
    } else if (playerID == player && pendingChanges.IsRaised(PendingFlagNames::MIGRATION_REPORT)) {
        Debug(method, "Starting task");
        engine::FormFields f{{"playerID", playerID}, {"lastModified", Stamp()}};
        const std::string url = GenerateApi2URL("player_migration_update");
        engine::HttpResult r = co_await engine::Post(url, f);
        if (r.Failed()) {
            OnMigrationRequestFailed(url, r.error);
        } else {
            // The report's mark coming down and the reply's stamp are one save.
            engine::SaveGroup taking(engine::Stored());
            Debug(method, "Got user data:");
            Debug(method, "migrationUpdateRequestResultString: " + MasterDataSaver::ReplyForLog(r.text));
            PlayerMigrationData reply;
            if (IsNoDataReply(r.text)) {
                Debug(method, "Error submitting migration updat");
            } else if (!engine::json::FromText(r.text, reply)) {
                LogUnreadable("player_migration_update", r.text);
            } else if (playerID == player) {
                // Any readable answer is the backend's word on the migration, whichever START it carried:
                // it is not sent again.
                pendingChanges.Lower(PendingFlagNames::MIGRATION_REPORT);
                StorePendingChanges();
                if (reply.status == 200) {
                    TakeStamp(reply.modified);
                    migrationSubmitted = true;
                    loginCompleted = false;
                    takeFetchedRecord_ = true;
                    AnalyticsManager::RegisterCustomEvent(EventStringConstants::Event_Funnel_MigrationSubmitted);
                    GetUserDataFromServer();
                } else if (reply.status == 460) {
                    Debug(method, "Migration already submitted");
                    migrationSubmitted = true;
                    // A report resent at start-up whose first arrival was taken: this start's fetch
                    // brought the credit already.
                    if (migrationReportAsked_) {
                        loginCompleted = false;
                        takeFetchedRecord_ = true;
                        GetUserDataFromServer();
                    }
                } else {
                    Debug(method, "Error submitting migration update");
                    engine::Log::Warning("MasterDataSaver: the backend refused the migration report (status " +
                                         std::to_string(reply.status) + ")");
                }
            }
        }
    }
    Debug(method, "exiting ...GetUserMigrationDataFromServerIEnum");
    migrationReportRunning_ = false;
    migrationSubmitEnded = true;
}

// ---- Another player ----

void MasterDataSaver::GetLeaderboardPlayerDataFromServer(const std::string& leaderboardPlayerId,
                                                         LeaderboardProfileCallback profileDataFetchedCallback,
                                                         TrophyGalleryCallback dailyTournamentDataFetchedCallback) {
    StartTask(GetLeaderboardPlayerDataIEnum(leaderboardPlayerId, std::move(profileDataFetchedCallback)));
    StartTask(
        GetLeaderboardPlayerTournamentDataIEnum(leaderboardPlayerId, std::move(dailyTournamentDataFetchedCallback)));
}

void MasterDataSaver::GetLeaderboardPlayerProfileFromServer(const std::string& leaderboardPlayerId,
                                                            LeaderboardProfileCallback profileDataFetchedCallback) {
    StartTask(GetLeaderboardPlayerDataIEnum(leaderboardPlayerId, std::move(profileDataFetchedCallback)));
}

engine::Task MasterDataSaver::GetLeaderboardPlayerDataIEnum(std::string leaderboardPlayerId,
                                                            LeaderboardProfileCallback profileDataFetchedCallback) {
    engine::FormFields f{{"playerID", leaderboardPlayerId}};
    const std::string url = GenerateApi2URL("player_request_fetch");
    engine::HttpResult r = co_await engine::Post(url, f);
    // A failed request carries no data, whatever text came with it.
    const std::string text = r.Failed() ? std::string() : r.text;
    UserRequest record;
    bool hasData = false;
    if (!IsNoDataReply(text)) {
        hasData = engine::json::FromText(text, record);
        if (!hasData) LogUnreadable("player_request_fetch", text);
    }
    if (!hasData || record.info.playerID.empty()) Debug("GetLeaderboardPlayerDataIEnum", "No user data available");
    if (profileDataFetchedCallback) profileDataFetchedCallback(hasData ? &record.info : nullptr);
}

engine::Task MasterDataSaver::GetLeaderboardPlayerTournamentDataIEnum(
    std::string leaderboardPlayerId, TrophyGalleryCallback dailyTournamentDataFetchedCallback) {
    const std::string tournamentId =
        SyncParticipants::FirstAnswer([](SyncParticipant& p) { return p.CurrentTournamentId(); }).value_or("");
    engine::FormFields f{{"playerID", leaderboardPlayerId}, {"tournament_id", tournamentId}};
    const std::string url = GenerateApi2URL("tournament_trophygallery_fetch");
    engine::HttpResult r = co_await engine::Post(url, f);
    if (r.Failed()) {
        Debug("GetLeaderboardPlayerTournamentDataIEnum", "error in request: tournament_trophygallery_fetch");
        co_return;
    }
    TrophyGalleryData gallery;
    bool hasData = false;
    if (!IsNoDataReply(r.text)) {
        hasData = engine::json::FromText(r.text, gallery);
        if (hasData) gallery.SortByDate();
        else LogUnreadable("tournament_trophygallery_fetch", r.text);
    }
    if (dailyTournamentDataFetchedCallback) dailyTournamentDataFetchedCallback(hasData ? &gallery : nullptr);
}
