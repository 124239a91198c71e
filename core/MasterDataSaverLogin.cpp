// The player data store's side of the backend: the request convention, the player id, the login and
// the restore, and the fetch of the player's data with the local-or-server rule.
#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <utility>

#include "core/AnalyticsManager.h"
#include "core/EventStringConstants.h"
#include "core/FetchedRecordCheck.h"
#include "core/GlobalVars.h"
#include "core/InternetConnectionChecker.h"
#include "core/MasterDataSaver.h"
#include "core/PlayerRecordStorage.h"
#include "core/PlayerSaveKeys.h"
#include "core/RequestResponse.h"
#include "core/ServerDataDownloader.h"
#include "core/StartupServices.h"
#include "core/StartupStepNotice.h"
#include "core/SyncParticipant.h"
#include "platform/device.h"
#include "platform/digest.h"
#include "platform/formats.h"
#include "platform/frame.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/screens.h"
#include "platform/services.h"
#include "platform/stored_settings.h"

namespace {

using engine::Stored;
engine::Device* DeviceService() { return engine::Services::Get<engine::Device>(); }

std::string DeviceIdentifier() {
    auto* device = DeviceService();
    return device ? device->UniqueIdentifier() : std::string();
}

// The login's and the fetch's screens: the splash screen (or the earlier login screen) is showing.
bool OnLoginOrSplashScreen() {
    auto* engine = engine::Engine::TryCurrent();
    if (!engine) return false;
    std::string name = engine->screens().ActiveScreenName();
    if (auto slash = name.rfind('/'); slash != std::string::npos) name.erase(0, slash + 1);
    return name == "logIn" || name == "splashScreen";
}

void StopActivityIndicator() {
    if (auto* device = DeviceService()) device->StopActivityIndicator();
}

void ShowNoInternetPopup() {
    if (auto* checker = InternetConnectionChecker::Instance()) checker->ShowInternetConnectionPopup();
}

void SetLastModified(const std::string& stamp) {
    if (GlobalVars* globals = GlobalVars::Instance()) globals->SetLastModified(stamp);
}

std::string GetLastModified() {
    GlobalVars* globals = GlobalVars::Instance();
    return globals ? globals->GetLastModified() : std::string();
}

// The stamp as GlobalVars keeps it in the stored settings; a rolled-back restore puts it back as it was,
// including "none".
constexpr const char* kLastModifiedKey = "lastModified";

// A reply is read when it parses as its record; a success whose text is no JSON object is no reply.
template <class T>
bool ReadReply(const engine::HttpResult& reply, T& record) {
    return engine::json::FromText(reply.text, record);
}

// Which of the five fetches carry the player's id in their `info`; the collections and materials
// records have none, but must still carry an `info` record.
constexpr std::array<bool, 5> kFetchHasPlayerId = {true, true, true, false, false};

// The five fetches, in their order.
constexpr std::array<const char*, 5> kFetchRequests = {"player_request_fetch", "player_score_fetch",
                                                       "player_dailymissions_mystery_fetch", "player_collections_fetch",
                                                       "player_materials_fetch"};

}  // namespace

// ---- Request convention ----

std::string MasterDataSaver::GenerateApi2URL(const std::string& reqName) {
    GlobalVars* globals = GlobalVars::Instance();
    const std::string base = globals ? globals->currentEnvironmentBaseURL : std::string();
    return base + "Api_2/" + reqName;
}

std::string MasterDataSaver::GeneratePlayerID(const std::string& value) {
    std::string id = engine::GuidText(engine::Md5(value), engine::GuidForm::N).substr(0, 14);
    for (char& c : id) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return id;
}

bool MasterDataSaver::IsNoDataReply(const std::string& text) { return text.empty() || text == "null"; }

std::string MasterDataSaver::ReplyForLog(const std::string& text) {
    if (text.size() <= LOGGED_REPLY_BYTES) return text;
    return text.substr(0, LOGGED_REPLY_BYTES) + "... (" + std::to_string(text.size()) + " bytes)";
}

std::string MasterDataSaver::GenerateApiURL(const std::string& reqName,
                                            const std::vector<std::pair<std::string, std::string>>& data) const {
    std::string url = baseUrl + "Api_180/" + reqName + "?";
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (i > 0) url += "&";
        url += engine::EscapeQueryComponent(data[i].first) + "=" + engine::EscapeQueryComponent(data[i].second);
    }
    return url;
}

void MasterDataSaver::GetReqeustResponse(const std::string& replyText, const std::string& reqName) {
    if (IsNoDataReply(replyText)) return;
    RequestResponse response;
    if (!engine::json::FromText(replyText, response)) return;
    if (response.modified.empty()) return;
    GlobalVars::ShowLog("[" + reqName + "]- Request Sent Successfully...!");
    SetLastModified(response.modified);
}

// ---- Login ----

void MasterDataSaver::LoginToServer() {
    Debug("LoginToServer", "entering ...LoginToServer");
    if (loginRunning_) {
        // One profile request at a time; the running one decides.
        Debug("LoginToServer", "login already running");
        return;
    }
    StartTask(LoginToServerIEnum());
    Debug("LoginToServer", "toggle is off");
}

engine::Task MasterDataSaver::LoginToServerIEnum() {
    Debug("LoginToServerIEnum", "Starting task");
    if (isPlayerLoggedIn) co_return;
    loginRunning_ = true;
    if (LoadingStateListener) LoadingStateListener("Getting player data");

    if (auto* settings = Stored(); settings && settings->HasKey(PlayerSaveKeys::KEY_NEW_PLAYER_ID)) {
        playerID = settings->GetString(PlayerSaveKeys::KEY_NEW_PLAYER_ID);
        Debug("LoginToServerIEnum", "NewPlayerID found " + playerID);
    }
    const std::string deviceId = DeviceIdentifier();
    olDPlayerID = GeneratePlayerID(deviceId);
    devIdentifier = deviceId;

    auto* device = DeviceService();
    engine::FormFields fields{{"playerID", olDPlayerID},
                              {"newPlayerID", playerID},
                              {"devOS", device ? device->OperatingSystem() : std::string()},
                              {"devModel", device ? device->Model() : std::string()},
                              {"devName", device ? device->Name() : std::string()},
                              {"devIdentifier", devIdentifier},
                              {"appVersion", device ? device->AppVersion() : std::string()}};
    const std::string url = GenerateApi2URL("player_profile_fetch");
    engine::HttpResult reply = co_await engine::Post(url, fields);

    PlayerProfileData profile;
    const bool noData = reply.Succeeded() && IsNoDataReply(reply.text);
    // A success whose text is no reply record cannot log anyone in: it is handled as a failure.
    const bool unreadable = reply.Succeeded() && !noData && !ReadReply(reply, profile);
    if (reply.Succeeded() && !noData && !unreadable) {
        const PlayerProfile& info = profile.info;
        if (playerID.empty()) {
            Debug("LoginToServerIEnum", "Player ID recovered from server! (saved Player ID was empty)");
        } else if (playerID != info.newPlayerProfileID) {
            Debug("LoginToServerIEnum",
                  "Warning! requested Profile ID is different from fetched Profile ID, progress might be lost");
        }
        if (info.newPlayerProfileID.empty()) {
            Debug("LoginToServerIEnum", "Not found --user data--");
            isPlayerLoggedIn = false;
            if (OnLoginOrSplashScreen()) {
                StopActivityIndicator();
                ReportStartupStepFailed(StartupStepNotice::STEP_LOGIN);
            }
        } else {
            SavePlayerProfileID(reply.text);
            startupStepFailed.clear();
            // A fetch that failed earlier in this run is run again before anything is sent.
            if (OnLoginOrSplashScreen() || userDataFetchFailed) GetUserDataFromServer();
        }
    } else if (noData) {
        if (OnLoginOrSplashScreen()) ReportStartupStepFailed(StartupStepNotice::STEP_LOGIN);
    } else {
        const std::string error = unreadable ? "reply is not a profile record" : reply.error;
        Debug("LoginToServerIEnum", "Got --error-- login, url " + url);
        Debug("LoginToServerIEnum", error);
        isPlayerLoggedIn = false;
        Debug("LoginToServerIEnum", "Error logging in player with custom ID:");
        if (ERROR_DEBUGGER_ENABLED) {
            engine::Log::Error("Error on Login to Server: player_profile_fetch request failed! stopping sync");
            engine::Log::Error("Error details: " + error);
        }
        if (OnLoginOrSplashScreen()) {
            StopActivityIndicator();
            ShowNoInternetPopup();
            ReportStartupStepFailed(StartupStepNotice::STEP_LOGIN);
        }
    }
    loginRunning_ = false;
    Debug("LoginToServerIEnum", "finishing LoginToServer");
}

void MasterDataSaver::ReportStartupStepFailed(const std::string& step) {
    startupStepFailed = step;
    engine::Weak<MasterDataSaver> self(this);
    StartupStepNotice::Show(step, [self] {
        if (auto* store = self.get()) store->RetryFailedStep();
    });
}

void MasterDataSaver::RetryFailedStep() {
    if (startupStepFailed.empty()) return;
    startupStepFailed.clear();
    LoginToServer();
}

void MasterDataSaver::SavePlayerProfileID(const std::string& replyText) {
    if (IsNoDataReply(replyText)) return;
    PlayerProfileData profile;
    if (!engine::json::FromText(replyText, profile)) return;
    if (profile.info.newPlayerProfileID.empty()) return;
    Debug("SavePlayerProfileID", "SavePlayerProfileID: Successfully Insert/Found --user data--");
    Debug("SavePlayerProfileID", "newPlayerProfileID : " + profile.info.newPlayerProfileID +
                                     " ||  OldProfileID  : " + profile.info.playerProfileID);
    TakeProfile(profile.info, true);
}

void MasterDataSaver::SavePlayerProfileID(const PlayerProfile& profile) {
    if (profile.newPlayerProfileID.empty()) return;
    Debug("SavePlayerProfileID", "Successfully Insert/Found --user data--");
    TakeProfile(profile, false);
}

void MasterDataSaver::TakeProfile(const PlayerProfile& info, bool withLastLogin) {
    // The profile's ids, its stamp and the previous player's dropped state are one save.
    engine::SaveGroup taking(engine::Stored());
    if (!playerID.empty() && playerID != info.newPlayerProfileID) {
        // What was waiting to be sent belongs to the previous player; a restore drops it only once the
        // new player's data is in place.
        if (restoring_) {
            dropPendingOnFetchApplied_ = true;
        } else {
            DropPendingChangesOfPreviousPlayer();
            // The live record is the previous player's: nothing of it is saved or sent as the new one's.
            playerDataApplied = false;
        }
    }
    playerID = info.newPlayerProfileID;
    playerUsername = info.playerName;
    avatarIndex = info.playerAvatarId;
    installDate = info.installDate;
    if (!restoring_) {
        if (auto* settings = Stored()) {
            settings->SetString(PlayerSaveKeys::KEY_NEW_PLAYER_ID, info.newPlayerProfileID);
            settings->SetString(PlayerSaveKeys::KEY_DEVICE_ID, info.devIdentifier);
            settings->Save();
        }
    }
    SetLastModified(info.modified);
    if (withLastLogin) lastLogin = info.modified;
    isPlayerLoggedIn = true;
    AnalyticsManager::SetUserId(playerID);
    std::string now;
    if (auto* device = DeviceService())
        now = engine::formats::FormatDateTime(device->LocalNow(), engine::formats::kServerTime);
    Debug("SavePlayerProfileID", "last login time is " + now);
}

void MasterDataSaver::DropPendingChangesOfPreviousPlayer() {
    updatePendingCraftedPiecesList.clear();
    updatePendingMaterialsList.clear();
    pendingChanges.Clear();
    updatePendingTournamentPoints = 0;
    openedSurveysSubmitPending = false;
    migrationSubmitPending = false;
    for (SyncParticipant* participant : SyncParticipants::Installed()) participant->DropPendingChanges();
    ClearUnacknowledgedMark();
    Debug("DropPendingChangesOfPreviousPlayer", "pending changes of the previous player dropped");
}

// ---- Restore ----

std::string MasterDataSaver::TrimmedText(const std::string& text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    std::size_t begin = 0, end = text.size();
    while (begin < end && blank(text[begin])) ++begin;
    while (end > begin && blank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

bool MasterDataSaver::IsPlayerIdForm(const std::string& text) {
    if (text.size() != PLAYER_ID_LENGTH) return false;
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); });
}

void MasterDataSaver::RestoreUserInfo(const std::string& id) {
    // The id is the only credential the backend asks for: nothing but an id's form leaves the device.
    if (!IsPlayerIdForm(id)) {
        engine::Log::Warning("Restore refused: the text is not a player id");
        if (auto* g = GlobalVars::Instance()) {
            g->BWhileRecovery = false;
            g->OnRecoverFaild();
        }
        return;
    }
    // Set and cleared here, so the countdowns never stay paused when no screen hears the outcome.
    if (auto* g = GlobalVars::Instance()) g->BWhileRecovery = true;
    StartTask(RestoreUserInfoEnum(id));
}

engine::Task MasterDataSaver::RestoreUserInfoEnum(std::string id) {
    Debug("RestoreUserInfoEnum", "Starting task");
    engine::FormFields fields{{"playerID", GeneratePlayerID(DeviceIdentifier())}, {"newPlayerID", id}};
    const std::string url = GenerateApi2URL("player_profile_restore");
    engine::HttpResult reply = co_await engine::Post(url, fields);

    auto fail = [&] {
        if (auto* g = GlobalVars::Instance()) {
            g->BWhileRecovery = false;
            g->OnRecoverFaild();
        }
        Debug("RestoreUserInfoEnum", "exiting ...RestoreUserInfoEnum");
    };
    if (!reply.Succeeded()) {
        Debug("RestoreUserInfoEnum", reply.error);
        fail();
        co_return;
    }
    if (IsNoDataReply(reply.text)) {
        fail();
        co_return;
    }
    // The reply names another player's profile: its body stays out of the log.
    PlayerProfileData profile;
    if (!engine::json::FromText(reply.text, profile)) {
        fail();
        co_return;
    }
    if (profile.status != 200) {
        Debug("RestoreUserInfoEnum", "restore refused, status " + std::to_string(profile.status));
        fail();
        co_return;
    }
    if (profile.info.newPlayerProfileID.empty()) {
        fail();
        co_return;
    }

    // What the previous player keeps when the restored player's data never arrives.
    struct Previous {
        std::string playerID, playerUsername, installDate, lastLogin, stamp;
        int avatarIndex;
        bool isPlayerLoggedIn, playerDataApplied, fetchFailed, hadStamp;
        std::optional<LocalPlayerDataContainer> localCopy;
    };
    auto* settings = Stored();
    const Previous previous{playerID,
                            playerUsername,
                            installDate,
                            lastLogin,
                            settings ? settings->GetString(kLastModifiedKey) : std::string(),
                            avatarIndex,
                            isPlayerLoggedIn,
                            playerDataApplied,
                            userDataFetchFailed,
                            settings && settings->HasKey(kLastModifiedKey),
                            localDataContainer};

    restoring_ = true;
    // The restored data replaces the record whatever its id: changes queued on the replaced record
    // (crafted pieces, material totals) must not reach the backend over it.
    dropPendingOnFetchApplied_ = true;
    // Nothing is saved or sent while the record is between the two players.
    playerDataApplied = false;
    const bool wasFirstRun = std::exchange(firstRun, false);
    SavePlayerProfileID(profile.info);
    restoring_ = false;
    Debug("RestoreUserInfoEnum", "Found the Player");
    restoreFetchRunning_ = true;
    GetRestoreUserData();
    co_await engine::Until([this] { return loginCompleted; });
    restoreFetchRunning_ = false;
    firstRun = wasFirstRun;

    if (!userDataFetchFailed && userDataFetched) {
        if (settings) {
            settings->SetString(PlayerSaveKeys::KEY_NEW_PLAYER_ID, profile.info.newPlayerProfileID);
            settings->SetString(PlayerSaveKeys::KEY_DEVICE_ID, profile.info.devIdentifier);
            settings->Save();
        }
        for (SyncParticipant* participant : SyncParticipants::Installed()) participant->OnPlayerRestored();
        if (auto* g = GlobalVars::Instance()) {
            g->BWhileRecovery = false;
            g->OnRecoverSuccess();
        }
        Debug("RestoreUserInfoEnum", "exiting ...RestoreUserInfoEnum");
        co_return;
    }

    // The restored player's data did not arrive: the previous player stays as it was.
    engine::Log::Warning("Restore of " + profile.info.newPlayerProfileID + " failed: player data not fetched");
    dropPendingOnFetchApplied_ = false;
    playerID = previous.playerID;
    playerUsername = previous.playerUsername;
    installDate = previous.installDate;
    lastLogin = previous.lastLogin;
    avatarIndex = previous.avatarIndex;
    isPlayerLoggedIn = previous.isPlayerLoggedIn;
    userDataFetchFailed = previous.fetchFailed;
    localDataContainer = previous.localCopy;
    if (settings) {
        if (previous.hadStamp) settings->SetString(kLastModifiedKey, previous.stamp);
        else settings->DeleteKey(kLastModifiedKey);
        settings->Save();
    }
    AnalyticsManager::SetUserId(playerID);
    if (previous.playerDataApplied) MarkPlayerDataApplied();
    fail();
}

void MasterDataSaver::GetRestoreUserData() {
    loginCompleted = false;
    GetUserDataFromServer();
}

// ---- Start-up hand-over ----

void MasterDataSaver::SetOnStartupLoadCompletedCallback(std::function<void()> callback) {
    startupLoadCompletedCallback = std::move(callback);
}

void MasterDataSaver::StartupLoadCompleted() { StartTask(StartupLoadCompletedIEnum()); }

engine::Task MasterDataSaver::StartupLoadCompletedIEnum() {
    co_await engine::Until([] { return StartupServices::Current().StartupLoadReady(); });
    if (startupLoadCompletedCallback) startupLoadCompletedCallback();
}

void MasterDataSaver::ReloadPlayerData() {
    reloadingActive = true;
    reloadCompleted = false;
    SaveUserDataToServer();
}

// ---- Fetch of the player's data ----

void MasterDataSaver::GetUserDataFromServer() { StartTask(GetUserDataFromServerIEnum()); }

engine::Task MasterDataSaver::GetUserDataFromServerIEnum() {
    Debug("GetUserDataFromServerIEnum", "Starting task");
    if (!isPlayerLoggedIn) {
        Debug("GetUserDataFromServerIEnum", " ----NOT logged into Server----");
        LoginToServer();
        co_return;
    }
    // After a failed fetch the record is not the player's server data: hold saves and syncs until this
    // fetch has decided.
    const bool appliedBefore = playerDataApplied;
    if (userDataFetchFailed) playerDataApplied = false;

    engine::FormFields fields{{"playerID", playerID}};
    std::array<engine::HttpResult, 5> replies;
    std::array<std::string, 5> urls;
    for (std::size_t i = 0; i < kFetchRequests.size(); ++i) {
        urls[i] = GenerateApi2URL(kFetchRequests[i]);
        replies[i] = co_await engine::Post(urls[i], fields);
    }

    // The login found the player, so each of the five must carry the player's data: a "null", empty or
    // id-less reply, or one that is not its record, counts as a failed request. Taken as "no data" it
    // would leave the defaults in place of the player's data, and the next save would upload them.
    // Each reply is also checked field by field: a counter that is missing, no number or out of range
    // fails the fetch in the same way.
    std::array<std::string, 5> faults;
    bool allSucceeded = true;
    for (std::size_t i = 0; i < replies.size(); ++i) {
        faults[i] = FetchReplyFault(i, replies[i]);
        allSucceeded = allSucceeded && faults[i].empty();
    }

    userDataFetched = true;
    if (allSucceeded) {
        if (dropPendingOnFetchApplied_) {
            dropPendingOnFetchApplied_ = false;
            DropPendingChangesOfPreviousPlayer();
        }
        // The fetch after a migration report the backend took: the backend had the device's record
        // before it credited the migration, so its record and wallet are the ones to hold.
        const bool takeRecord = std::exchange(takeFetchedRecord_, false);
        if (takeRecord) {
            ClearUnacknowledgedMark();
            localDataContainer.reset();
        }
        // Otherwise, changes of this player that the backend has not acknowledged (this run's, or an earlier
        // run's kept in the local copy) win over the server's copy: the comparison below restores the
        // live record as it is now and sends it.
        if (!takeRecord && appliedBefore && (HasUnacknowledgedChanges(playerID) || saveRequestedBeforeDataApplied)) {
            localDataContainer = MakeLocalCopy(*this, GetLastModified());
            unacknowledgedOwner = playerID;
            keepLocalChanges_ = true;
        }
        // The same for each participant on its own: the parts whose changes wait to be sent keep the
        // device's values (the live record holds them while it is the player's data).
        std::optional<LocalPlayerDataContainer> beforeFetch;
        if (appliedBefore) beforeFetch = MakeLocalCopy(*this, GetLastModified());
        ApplyFetchedUserData(replies, beforeFetch);
        userDataFetchFailed = false;
        MarkPlayerDataApplied();
    } else {
        isPlayerLoggedIn = false;
        userDataFetchFailed = true;
        Debug("GetUserDataFromServerIEnum", "Got error retrieving user data:");
        for (std::size_t i : {0u, 1u, 3u, 4u}) Debug("GetUserDataFromServerIEnum", urls[i] + ": " + faults[i]);
        // A reply that came but cannot be taken is the backend's fault, not the connection's: it is said
        // whatever the debug switch.
        for (std::size_t i = 0; i < replies.size(); ++i) {
            if (replies[i].Succeeded() && !faults[i].empty())
                engine::Log::Warning(std::string(kFetchRequests[i]) + " not taken: " + faults[i]);
        }
        if (OnLoginOrSplashScreen()) {
            StopActivityIndicator();
            ShowNoInternetPopup();
        }
        // Held requests of the data that was in place before go on as they would have.
        if (appliedBefore && !playerDataApplied) MarkPlayerDataApplied();
        if (!appliedBefore && !restoreFetchRunning_) {
            // Without the player's data on the device (a fresh folder, or a copy of another player)
            // there is nothing to play on: the start-up waits for a fetch that works, which the
            // no-internet popup's retry runs. A restore rolls itself back instead.
            Debug("GetUserDataFromServerIEnum", "exiting ...GetUserDataFromServer");
            ReportStartupStepFailed(StartupStepNotice::STEP_PLAYER_DATA);
            co_return;
        }
    }

    Debug("GetUserDataFromServerIEnum", "exiting ...GetUserDataFromServer");
    AnalyticsManager::RegisterCustomEvent(EventStringConstants::Event_SessionStartFunnel_PlayerDataObtained);
    loginCompleted = true;
    // After a failed fetch the live record is the player's data as this device has it, newer than the
    // start-up's copy: comparing that copy again could only take changes back.
    if (allSucceeded) ValidateLocalSavedData();
    // What is still pending from an earlier run goes now, not only with the next change.
    if (allSucceeded && HasPendingChanges() && !syncRunning) SaveUserDataToServer();
    if (allSucceeded) ResendPendingMigrationReport();
    GlobalVars::ShowLog(PlayerDataFields::CLASS_NAME, "", "Modules loaded, start scene loading");
    StartupLoadCompleted();
    if (HasPendingMigration) StartTask(GetUserMigrationDataFromServerIEnum());
}

std::string MasterDataSaver::FetchReplyFault(std::size_t request, const engine::HttpResult& reply) {
    if (!reply.Succeeded()) return reply.error;
    if (IsNoDataReply(reply.text)) return "no data in the reply";
    auto parsed = engine::json::Parse(reply.text);
    if (!parsed || !parsed->is_object()) return "reply is not a JSON record";
    auto info = parsed->find("info");
    if (info == parsed->end() || !info->is_object()) return "reply has no info record";
    if (kFetchHasPlayerId[request]) {
        auto id = info->find("playerID");
        if (id == info->end() || !id->is_string() || id->get<std::string>().empty()) return "reply has no playerID";
    }
    const ServerDataDownloader* settings = ServerDataDownloader::Instance();
    const XpLevelVariablesData* curve =
        settings && settings->xpLevelVariablesData ? &*settings->xpLevelVariablesData : nullptr;
    return FetchedRecordCheck::Check(request, *info, curve);
}

void MasterDataSaver::ApplyFetchedUserData(const std::array<engine::HttpResult, 5>& replies,
                                           const std::optional<LocalPlayerDataContainer>& beforeFetch) {
    const std::string method = "GetUserDataFromServerIEnum";
    auto has = [&](std::size_t i) { return !IsNoDataReply(replies[i].text); };
    // The five replies, their stamps and what stays pending over them reach the disk in one save.
    engine::SaveGroup taking(engine::Stored());

    // 1. The player record.
    Debug(method, "Got user data:");
    UserRequest request;
    if (has(0) && engine::json::FromText(replies[0].text, request) && ApplyServerPlayerRecord(*this, request.info)) {
        Debug(method, "----player data loaded from Server");
        if (auto* settings = Stored()) TakeSaveUserId(*settings, request.info.saveUserId);
        if (avatarIndex == 0 && roundsPlayed == 0) {
            if (auto index =
                    SyncParticipants::FirstAnswer([](SyncParticipant& p) { return p.NewPlayerAvatarIndex(); })) {
                engine::Log::Info("Setting default avatar: " + std::to_string(*index));
                UpdatePlayerAvatarIndex(*index);
            }
        }
        if (IsMigrationPending(*this)) {
            HasPendingMigration = true;
            AnalyticsManager::RegisterCustomEvent(EventStringConstants::Event_Funnel_MigrationAvailable);
        }
        SetLastModified(request.info.modified);
        if (OnLoginOrSplashScreen()) StopActivityIndicator();
    } else {
        Debug(method, "No user data available");
    }
    Debug(method, "--------start loading------");

    // 2. The wallet.
    ScoreFetchData score;
    if (has(1) && engine::json::FromText(replies[1].text, score) && ApplyServerScore(*this, score.info))
        SetLastModified(score.info.modified);

    // 3. The daily missions.
    PlayerDailyMissionsResponse missions;
    if (has(2) && engine::json::FromText(replies[2].text, missions) && ApplyServerDailyMissions(*this, missions.info))
        SetLastModified(missions.info.modified);
    else Debug(method, "No user data available");

    // 4. The collections.
    if (has(3)) {
        CollectionsProgressData progress;
        engine::json::FromText(replies[3].text, progress);
        collectionsProgressData = progress;
        SetLastModified(collectionsProgressData.info.modified);
    }

    // 5. The materials.
    if (has(4)) {
        UserMaterialsData materials;
        engine::json::FromText(replies[4].text, materials);
        materialsData = materials;
        SetLastModified(materialsData.info.modified);
    }
    KeepPendingOverFetched(beforeFetch);
    for (SyncParticipant* participant : SyncParticipants::Installed()) participant->OnPlayerDataFetched(*this);
}

void MasterDataSaver::KeepPendingOverFetched(const std::optional<LocalPlayerDataContainer>& before) {
    if (!HasPendingChanges()) return;
    if (before && before->playerID == playerID) ApplyLocalCopyWherePending(*this, *before, pendingChanges);
    // A queued total is the device's newest count of that material: the backend has not taken it.
    if (!updatePendingMaterialsList.empty()) {
        engine::Json totals = materialsData.info;
        for (const UpdatePendingMaterialsData& m : updatePendingMaterialsList)
            if (totals.contains(m.material_id)) totals[m.material_id] = m.material_amount;
        engine::json::ReadValue(totals, materialsData.info);
    }
    // The crafted pieces still queued join the fetched progress when its manager takes it.
    Debug("KeepPendingOverFetched", "changes not yet sent kept over the fetched data");
}

void MasterDataSaver::ValidateLocalSavedData() {
    const bool keepLocalChanges = std::exchange(keepLocalChanges_, false);
    if (!localDataContainer) return;
    const LocalPlayerDataContainer& copy = *localDataContainer;
    engine::Log::Info("====== Loaded player id " + playerID + ", saved player id " + copy.playerID);
    if (playerID != copy.playerID) {
        engine::Log::Info("====== Saved player data deleted");
        localDataContainer.reset();
        return;
    }
    if (keepLocalChanges || HasUnacknowledgedChanges(copy.playerID)) {
        // The copy holds changes the backend never acknowledged (a failed or interrupted sync): its
        // stamp is the last server stamp and cannot tell, but the server's copy lacks them.
        GlobalVars::ShowLog(PlayerDataFields::CLASS_NAME, "ValidateLocalSavedData",
                            " :: :: :: Local data has changes the server has not acknowledged, restoring values");
    } else {
        // A stamp that is no date-time cannot show the copy to be newer: the server's values stand.
        const auto local = engine::formats::ParseDateTimeGeneral(copy.modified);
        const auto server = engine::formats::ParseDateTimeGeneral(GetLastModified());
        if (!local || !server || *local <= *server) return;
        GlobalVars::ShowLog(PlayerDataFields::CLASS_NAME, "ValidateLocalSavedData",
                            " :: :: :: Local data more recent than server data, restoring values");
    }
    ApplyLocalCopy(*this, copy);
    GlobalVars::ShowLog(PlayerDataFields::CLASS_NAME, "ValidateLocalSavedData",
                        " :: :: :: Local data restoring completed!");
    SaveUserDataToServer();
}
