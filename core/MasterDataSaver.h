// The player data store: the one owner of the player record. It reads the local copy at its first frame
// and writes the whole record to the stored settings at most once per frame, then asks for a backend
// sync. Login, fetch and the sync itself grow in this class.
//
// Defaults are never the player's data by accident: until this run holds the player's data (the local
// copy applied at the first frame, or the server's copy applied by the fetch), the store neither writes
// the record over the stored settings nor asks for a sync. Requests made before that are remembered and
// carried out once the data is in place.
//
// A first run is a device that holds none of "savedLastModified", "NewPlayerID" and "UserPlayerID":
// nothing of an earlier run exists there to be overwritten, so its local saves go ahead with the
// defaults as the player's data. Its syncs still wait for the fetch: a reinstalled app looks the same,
// and the login recovers that player's server copy, which the defaults must not replace. A device that
// holds a player id but no readable copy (a copy that cannot be read, or a login whose first save never
// happened) waits for the server's copy for both.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <source_location>
#include <string>
#include <utility>
#include <vector>

#include "core/PendingChanges.h"
#include "core/PlayerDataFields.h"
#include "core/PlayerProfileData.h"
#include "platform/http.h"
#include "platform/object.h"
#include "platform/stored_settings.h"
#include "platform/tasks.h"

struct TrophyGalleryData;

class MasterDataSaver : public engine::Behaviour, public PlayerDataFields {
  public:
    // The current store: every new copy becomes it (a client reload destroys the old one first).
    static MasterDataSaver* Instance();

    // The live record holds the player's data (see the file comment).
    bool playerDataApplied = false;
    // This run started on a device with nothing of an earlier run stored: local saves may go ahead.
    bool firstRun = false;
    // Requests that came before the data was in place; carried out by MarkPlayerDataApplied.
    bool saveRequestedBeforeDataApplied = false;
    bool syncRequestedBeforeDataApplied = false;
    // Syncs asked for so far (held ones not counted).
    int syncRequestCount = 0;

    // The "local changes not yet acknowledged" mark (kept in the stored settings, see PlayerSaveKeys):
    // every save of the player's data raises `localChangeCount`; each of the player and score updates
    // records the count it carried once the backend accepted it. The mark belongs to
    // `unacknowledgedOwner`, the player whose record was saved.
    int localChangeCount = 0;
    int playerUpdateAcknowledged = 0;
    int scoreUpdateAcknowledged = 0;
    std::string unacknowledgedOwner;
    // Whether the backend lacks changes of `id` that this device saved.
    bool HasUnacknowledgedChanges(const std::string& id) const;

    // What the participants have not had taken yet (raised flags, queued entries); with the pending
    // crafted pieces and material totals it is written with every save of the record and kept until
    // the reply that took it (see PendingChanges). Raised and lowered through SubmitPendingFlag.
    PendingChanges pendingChanges;
    // Any raised flag, queued entry, crafted piece or material total still to be sent.
    bool HasPendingChanges() const;
    // Writes the pending state on its own and flushes: after a reply took part of it.
    void StorePendingChanges();
    // The tournament points update waiting for its reply (null when none): its fields as first sent.
    engine::Json PendingTournamentUpdate() const;
    // Moves the pending points into an update for `tournamentId` with the current stamp, both in one save.
    void FormTournamentUpdate(const std::string& tournamentId, const std::string& playedRound);
    // Writes the pending points and the pending state together.
    void StoreTournamentPoints();
    // Nothing waits to be saved or sent, and no sync runs: what the device holds, the backend holds.
    bool IsSettled() const;

    // The one way to ask for a local save; all requests until the next frame give one save. The
    // caller's class and method are taken from the call site for the debug line.
    void saveDataToStoredSettings(std::source_location caller = std::source_location::current());
    // The same save at once, for a change that must be on disk before the caller goes on (a paid
    // purchase): false when it was held (the player's data not in place yet) or the write failed.
    bool SaveDataToStoredSettingsNow();
    // Asks for a backend sync: starts one when none runs, else queues one more run after it.
    void SaveUserDataToServer();
    // Called by the fetch once the server's copy (or the server's word that it holds none) is in the
    // live record; honours the save and sync requests held until then. A first run needs it too.
    void MarkPlayerDataApplied();

    // Reads the local copy into `localDataContainer` and, when there is one, into the live record.
    void loadDataFromStoredSettings();
    // Every room progress entry of the earlier flow back to 0.
    void ResetRoomProgress();

    // Sync: the features after core add their fields and flags as sync participants
    // (core/SyncParticipant.h).
    // One run of the sync; started only through SaveUserDataToServer's running-or-queued rule.
    engine::Task SaveUserDataToServerIEnum();

    // Other requests
    // Set at every end of the migration fetch and of the migration report, success or failure, so
    // that what waits for them never waits for ever; cleared when each starts.
    bool migrationDataFetchEnded = false;
    bool migrationSubmitEnded = false;
    // Username result codes given to the popup's callback.
    static constexpr int USERNAME_UPDATED = 1;
    static constexpr int USERNAME_INVALID_WORDS = 2;
    static constexpr int USERNAME_ALREADY_USED = 3;
    static constexpr int USERNAME_INVALID_LENGTH = 4;
    static constexpr int USERNAME_ERROR = 5;
    void UpdatePlayerUsername(const std::string& newPlayerUsername, std::function<void(int)> updateCallback);
    void UpdatePlayerAvatarIndex(int newPlayerAvatarIndex);
    // The player whose last avatar change the backend has not taken yet.
    static constexpr const char* KEY_AVATAR_UPDATE_PENDING = "avatarUpdatePendingFor";
    bool IsAvatarUpdatePending() const;
    // After a sync that went through: the pending avatar change, again.
    void ResendPendingAvatarUpdate();
    engine::Task GetUserMigrationDataFromServerIEnum();
    void SubmitMigrationCompletedToServer();
    // A migration report an earlier run left untaken goes again (after a fetch of the player's data).
    void ResendPendingMigrationReport();
    // How long the report waits for the backend to take the player's record, and how often it asks for
    // the sync again meanwhile.
    static constexpr double MIGRATION_RECORD_WAIT_SECONDS = 20;
    static constexpr double MIGRATION_SYNC_RETRY_SECONDS = 3;
    // Another player's profile and trophies. The callbacks get nullptr when there was no data; the
    // pointers are good only during the call. The trophy callback does not come after a failure.
    using LeaderboardProfileCallback = std::function<void(const UserRequest::UserRequestData*)>;
    using TrophyGalleryCallback = std::function<void(const TrophyGalleryData*)>;
    void GetLeaderboardPlayerDataFromServer(const std::string& leaderboardPlayerId,
                                            LeaderboardProfileCallback profileDataFetchedCallback,
                                            TrophyGalleryCallback dailyTournamentDataFetchedCallback);
    void GetLeaderboardPlayerProfileFromServer(const std::string& leaderboardPlayerId,
                                               LeaderboardProfileCallback profileDataFetchedCallback);

  private:
    // A debug line of the record's class and the given method.
    static void Debug(const std::string& method, const std::string& message);
    engine::Task SubmitUpdatedUsernameToServer(std::string newPlayerUsername, std::function<void(int)> updateCallback);
    engine::Task SubmitUpdatedAvatarIndexToServer(int newPlayerAvatarIndex);
    void SetAvatarUpdatePending(bool pending);
    int avatarUpdateRunning_ = 0;
    engine::Task SubmitMigrationCompletedIEnum();
    engine::Task GetLeaderboardPlayerDataIEnum(std::string leaderboardPlayerId,
                                               LeaderboardProfileCallback profileDataFetchedCallback);
    engine::Task GetLeaderboardPlayerTournamentDataIEnum(std::string leaderboardPlayerId,
                                                         TrophyGalleryCallback dailyTournamentDataFetchedCallback);
    // A failed migration request: the player counts as logged out; on the splash screen the no-internet
    // popup shows.
    void OnMigrationRequestFailed(const std::string& url, const std::string& error);

  public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // "Class:Method" of a call site's function, or empty when it cannot be told.
    static std::string CallerName(const std::source_location& caller);

    // Login and fetch (MasterDataSaverLogin.cpp)
    //
    // The backend address of a request: the environment's base address, "Api_2/" and the name.
    static std::string GenerateApi2URL(const std::string& reqName);
    // The 14-digit id derived from a text (MD5, read as a GUID in its standard layout).
    static std::string GeneratePlayerID(const std::string& value);
    // A reply that carries no data: "null" or empty.
    static bool IsNoDataReply(const std::string& text);
    // A reply text as it goes into the log: whole up to 2 KB, else its first 2 KB and its size.
    static std::string ReplyForLog(const std::string& text);
    // The record's last-modified stamp as the globals hold it, and taking a new one.
    static std::string Stamp();
    static void TakeStamp(const std::string& modified);
    static void LogUnreadable(const std::string& request, const std::string& text);
    static constexpr std::size_t LOGGED_REPLY_BYTES = 2048;
    // The older address form: baseUrl + "Api_180/" + name + "?" + the pairs in order, each key and value
    // escaped, so a backend-given id or date can add or replace no field.
    std::string GenerateApiURL(const std::string& reqName,
                               const std::vector<std::pair<std::string, std::string>>& data) const;
    void GetReqeustResponse(const std::string& replyText, const std::string& reqName);

    void LoginToServer();
    bool IsClientLoggedIn() const { return isPlayerLoggedIn; }
    void SavePlayerProfileID(const std::string& replyText);
    void SavePlayerProfileID(const PlayerProfile& profile);
    // Restores the account of another player id; refused (the fail event, nothing sent) unless the id
    // has the ids' form. Sets `BWhileRecovery` until the outcome's event.
    void RestoreUserInfo(const std::string& id);
    static constexpr std::size_t PLAYER_ID_LENGTH = 14;
    // 14 characters of 0-9 and A-F.
    static bool IsPlayerIdForm(const std::string& text);
    // Without blanks at both ends.
    static std::string TrimmedText(const std::string& text);
    void GetRestoreUserData();
    void SetOnStartupLoadCompletedCallback(std::function<void()> callback);
    // Starts the wait that lets the splash screen leave once the tournaments are ready.
    void StartupLoadCompleted();
    void ReloadPlayerData();
    void GetUserDataFromServer();
    void ValidateLocalSavedData();
    void DeleteLocalSavedData() {}

    // The last fetch of the player's data: whether it ran and whether its replies were applied.
    bool userDataFetched = false;
    bool userDataFetchFailed = false;
    // The start-up step that failed and waits for a retry ("login"), empty when none.
    std::string startupStepFailed;
    // Runs the failed step again (also what the no-internet popup's retry does).
    void RetryFailedStep();
    // Drops every change of the current player still waiting to be sent: the store's pending lists
    // and the submit-pending flags of the managers.
    void DropPendingChangesOfPreviousPlayer();

  private:
    engine::Task LoginToServerIEnum();
    engine::Task RestoreUserInfoEnum(std::string id);
    engine::Task GetUserDataFromServerIEnum();
    engine::Task StartupLoadCompletedIEnum();
    // Takes the profile; `withLastLogin` for the reply-text form.
    void TakeProfile(const PlayerProfile& profile, bool withLastLogin);
    void ApplyFetchedUserData(const std::array<engine::HttpResult, 5>& replies,
                              const std::optional<LocalPlayerDataContainer>& beforeFetch);
    // Why a fetch's reply cannot be taken as the player's data (request is the index in the fetch
    // order); empty when it can.
    static std::string FetchReplyFault(std::size_t request, const engine::HttpResult& reply);
    void ReportStartupStepFailed(const std::string& step);
    // Stores that the backend accepted an update that carried the changes up to `sentCount`.
    void AcknowledgeUpdate(const char* key, int& acknowledged, int sentCount);
    // The mark no longer concerns anyone: the previous player's unsent changes were dropped.
    void ClearUnacknowledgedMark();

    bool loginRunning_ = false;
    // A restore in progress: the new id's stored keys and the drop of the previous player's pending
    // changes wait until its data was fetched and applied.
    bool restoring_ = false;
    bool dropPendingOnFetchApplied_ = false;
    // A restore's fetch runs: its failure rolls the restore back instead of holding the start-up.
    bool restoreFetchRunning_ = false;
    // The fetch found unacknowledged changes of the player: the comparison restores them.
    bool keepLocalChanges_ = false;
    // The migration report: its task runs; START was tapped in this run; the backend took a report, so
    // the next fetch's record and wallet are the backend's (it credited the migration on the record the
    // device had sent it).
    bool migrationReportRunning_ = false;
    bool migrationReportAsked_ = false;
    bool takeFetchedRecord_ = false;
    // The stored form of the pending state (PlayerSaveKeys::KEY_SYNC_PENDING_CHANGES), for `playerID`.
    std::string PendingChangesText() const;
    // Takes the stored pending state when it is `player`'s; another player's is left out.
    void LoadPendingChanges(const engine::StoredSettings& settings, const std::string& player);
    // After a fetch: every part of the record with changes still pending takes the device's values
    // from `before` (the live record as it was), and the pending material totals stand over the
    // fetched ones.
    void KeepPendingOverFetched(const std::optional<LocalPlayerDataContainer>& before);
    // End of login and fetch

    bool SaveDataToStoredSettingsStep();

    static inline engine::Weak<MasterDataSaver> instance_;
};
