/*
 * Loads the tournament from the backend as a chain of requests and refreshes it later. The order
 * is tournament list, tiers, leaderboard with its tier file, trophy gallery and pending results; a
 * coroutine starts a step, waits for that step's loaded flag and then starts the next. Start-up,
 * the player reload and the restart after a tournament's end share these steps and flags, so a
 * flag has to be cleared before a wait on it means anything. Failures go through StepFailed, which
 * ends the waiting chain. Joins, points and claims are sent directly, but only while no save sync
 * is running.
 */
#include "tournaments/DailyTournamentsManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/AnalyticsManager.h"
#include "core/CurrenciesManager.h"
#include "core/GameConfig.h"
#include "core/GlobalVars.h"
#include "core/MasterDataSaver.h"
#include "core/SaturatingMath.h"
#include "core/ServerTimeManager.h"
#include "core/SyncParticipant.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/services.h"
#include "platform/stored_settings.h"
#include "tournaments/TournamentTexts.h"

namespace {

// Everything the chain after the tournament list loads, to be loaded again.
void ForgetLoadedChain(DailyTournamentsManager& m) {
    // The list's own flag, tournamentsDataDownloaded, is not touched here: a restart keeps the
    // list it has, and the start-up retry clears that flag itself.
    m.tournamentTiersDataLoaded = false;
    m.tournamentLeaderboardDataLoaded = false;
    m.trophyGalleryDataLoaded = false;
    m.tournamentsResultsDataLoaded = false;
}

// The `lastModified` value that joins, points and claims send along. An accepted reply brings a
// new one, which TakeStamp stores for the next request. Empty when GlobalVars does not exist.
std::string Stamp() {
    GlobalVars* globals = GlobalVars::Instance();
    return globals ? globals->GetLastModified() : std::string();
}

void TakeStamp(const std::string& modified) {
    if (GlobalVars* globals = GlobalVars::Instance()) globals->SetLastModified(modified);
}

void LoadingState(const std::string& text) {
    MasterDataSaver* store = MasterDataSaver::Instance();
    if (store && store->LoadingStateListener) store->LoadingStateListener(text);
}

// Without a data saver no sync counts as running, so the direct sends do not wait for one.
bool SyncRunning() {
    const MasterDataSaver* store = MasterDataSaver::Instance();
    return store && store->syncRunning;
}

using engine::Stored;

std::string TrueFalse(bool b) { return b ? "True" : "False"; }

// An address for the log: its query (which may carry a signature) is left out.
std::string WithoutQuery(const std::string& url) { return url.substr(0, url.find('?')); }

// "scheme://host[:port]" of an address, lower case; empty when it has none.
std::string Origin(const std::string& url) {
    const auto schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos || schemeEnd == 0) return {};
    // The search starts three characters on, behind "://", as the scheme's own slashes would
    // otherwise end the host at once. When no path, query or fragment follows, the result is npos
    // and substr takes the whole rest.
    const auto hostEnd = url.find_first_of("/?#", schemeEnd + 3);
    std::string origin = url.substr(0, hostEnd);
    if (origin.find('@') != std::string::npos) return {};  // no credentials in a fetched address
    // Scheme and host are compared without regard to case. The cast to unsigned char is needed
    // because tolower is undefined for negative char values.
    for (char& c : origin) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return origin;
}

}  // namespace

void DailyTournamentsManager::Log(const std::string& method, const std::string& message) {
    GlobalVars::ShowLog(CLASS_NAME, method, message);
}

void DailyTournamentsManager::Awake() { BaseManager::Awake(); }

void DailyTournamentsManager::Start() {
    // Only the instance that BaseManager accepts goes on; a second one would start a second chain.
    if (!IsInstance()) return;
    if (GameConfig* config = GameConfig::Instance(); config && config->HasConfigSimpleValue()) {
        const float configured = config->ConfigSimpleValue().TournamentDataFetchMainMenu;
        // A configured period of zero or less is ignored, and the timer keeps its default.
        if (configured > 0) LeaderboardAutoUpdateTimerDuration = configured;
    }
    // Claims made in an earlier run and not yet taken go out with the next sync.
    if (const MasterDataSaver* store = MasterDataSaver::Instance()) {
        for (const engine::Json& claim : store->pendingChanges.Entries(PendingQueueNames::TOURNAMENT_CLAIMS)) {
            const int rewardId = claim.value("reward_id", 0);
            // The same reward can be queued more than once but is listed once: entries 7, 7, 9
            // give the list 7, 9. An entry without a reward_id is read as 0. This has to happen
            // before InitTournaments, whose last step looks at resultClaimSubmitPending to decide
            // whether to sync.
            if (std::find(resultClaimPendingRewardsList.begin(), resultClaimPendingRewardsList.end(), rewardId) ==
                resultClaimPendingRewardsList.end())
                resultClaimPendingRewardsList.push_back(rewardId);
            resultClaimSubmitPending = true;
        }
    }
    InitTournaments();
}

std::string DailyTournamentsManager::LocalPlayerId() const {
    const MasterDataSaver* store = MasterDataSaver::Instance();
    return store ? store->playerID : std::string();
}

std::string DailyTournamentsManager::ServerTimeText() const {
    // A time source set from outside takes precedence over the server clock; with neither, the
    // text is empty.
    if (serverTimeString) return serverTimeString();
    const ServerTimeManager* clock = ServerTimeManager::Instance();
    return clock ? clock->GetServerTimeString() : std::string();
}

engine::DateTime DailyTournamentsManager::ClockNow() const { return tournament_texts::ServerNow(); }

// ---- Common reply handling ----

template <class T>
DailyTournamentsManager::ReplyKind DailyTournamentsManager::ReadReply(const engine::HttpResult& r,
                                                                      const std::string& request, T& out,
                                                                      bool logCatch) {
    // Each outcome other than Ok has already been logged and passed to StepFailed, so callers
    // simply return on it. `out` is usable only on Ok. For that reason callers parse into a local
    // object and move it into the member afterwards, which keeps the last good data when a reply
    // cannot be read.
    if (r.Failed()) {
        Log(request, "error in request: " + request);
        StepFailed(request);
        return ReplyKind::Failed;
    }
    if (MasterDataSaver::IsNoDataReply(r.text)) {
        // A failed request like any other: at start-up it breaks the chain (and is retried), later it
        // only fails its own step.
        Log(request, "error downloading: " + request);
        StepFailed(request);
        return ReplyKind::Empty;
    }
    if (!engine::json::FromText(r.text, out)) {
        // `logCatch` silences only this line; the error entry below is written in either case.
        if (logCatch) Log(request, "error catch: " + request);
        engine::Log::Error(std::string(CLASS_NAME) + ": the reply of " + request + " is not readable");
        // Results and galleries hold other players' rows: their text stays out of the log.
        if (request != "tournament_result_fetch" && request != "tournament_trophygallery_fetch")
            engine::Log::Info(r.text);
        StepFailed(request);
        return ReplyKind::Unreadable;
    }
    return ReplyKind::Ok;
}

// Marks the running chain as failed, whichever request it was; the name passed in is not used. A
// reload watches chainStepFailed_ directly, while start-up watches initializationError, which is
// raised only as long as start-up is running. Each chain clears the mark as it begins.
void DailyTournamentsManager::StepFailed(const std::string&) {
    chainStepFailed_ = true;
    if (startupSyncRunning) BreakStartupSync();
}

// isReady goes up together with the error, so that whoever waits for the manager is not held up by
// a tournament that failed to load. isReady alone therefore does not say that there is data;
// initializationError has to be checked as well.
void DailyTournamentsManager::BreakStartupSync() {
    if (!startupSyncRunning) return;
    initializationError = true;
    isReady = true;
}

// ---- Start-up chain ----

void DailyTournamentsManager::InitTournaments() { StartTask(InitTournamentsIEnum()); }

// Runs the steps strictly in turn, because later ones need what earlier ones stored, such as
// currentTournamentId. Each wait ends on the step's flag or on initializationError, and the error
// is tested first afterwards. A flag left true from an earlier run would let the wait pass with
// old data, which is why RetryBrokenStartupIEnum clears them all before it calls this again.
engine::Task DailyTournamentsManager::InitTournamentsIEnum() {
    startupSyncRunning = true;
    chainStepFailed_ = false;
    chainJoins_ = 0;
    LoadingState("Initializing daily tournaments");
    GetActiveTournamentsData();
    // A break or a failure that gives up sets `initializationError`: the chain stops there.
    std::function<bool()> listRead = [this] { return tournamentsDataDownloaded || initializationError; };
    co_await engine::Until(listRead);
    if (initializationError) {
        RetryBrokenStartup();
        co_return;
    }
    AnalyticsManager::RegisterCustomEvent("sf9.1_active_tournaments_fetched");
    // Sets currentTournamentId, which the requests below carry. On failure the chain ends without
    // RetryBrokenStartup: the list did arrive, and it has no usable tournament.
    if (!ValidateActiveTournament()) co_return;

    GetTournamentTiersData(currentTournamentId);
    std::function<bool()> tiersRead = [this] { return tournamentTiersDataLoaded || initializationError; };
    co_await engine::Until(tiersRead);
    if (initializationError) {
        RetryBrokenStartup();
        co_return;
    }
    AnalyticsManager::RegisterCustomEvent("sf9.2_tournaments_tiers_fetched");
    Log("InitTournaments", "tournamentTiersData Loaded, continue init");

    GetTournamentLeaderboardData(currentTournamentId);
    std::function<bool()> leaderboardRead = [this] { return tournamentLeaderboardDataLoaded || initializationError; };
    co_await engine::Until(leaderboardRead);
    if (initializationError) {
        RetryBrokenStartup();
        co_return;
    }
    AnalyticsManager::RegisterCustomEvent("sf9.3_tournament_leaderboard_fetched");

    GetTrophyGalleryDataForTournament(LocalPlayerId(), currentTournamentId);
    std::function<bool()> galleryRead = [this] { return trophyGalleryDataLoaded || initializationError; };
    co_await engine::Until(galleryRead);
    if (initializationError) {
        RetryBrokenStartup();
        co_return;
    }
    AnalyticsManager::RegisterCustomEvent("sf9.4_tournament_trophy_gallery_fetched");

    GetTournamentResultData(LocalPlayerId(), currentTournamentId);
    std::function<bool()> resultsRead = [this] { return tournamentsResultsDataLoaded || initializationError; };
    co_await engine::Until(resultsRead);
    if (initializationError) {
        RetryBrokenStartup();
        co_return;
    }
    AnalyticsManager::RegisterCustomEvent("sf9.5_tournament_pending_results_fetched");
    Log("InitTournaments", "DailyTournament init completed!");
    AnalyticsManager::RegisterCustomEvent("sf9_daily_tournaments_initialized");

    isReady = true;
    // From here on a failing request only fails its own step and can no longer mark the manager as
    // broken. This comes before the timers and the sync below, which start new requests.
    startupSyncRunning = false;
    StartTournamentRefreshTimers();
    // Points and claims an earlier run left waiting can go now; the start-up's own sync ran before the
    // tournament was there to take them.
    if (MasterDataSaver* store = MasterDataSaver::Instance();
        store && (store->updatePendingTournamentPoints > 0 || resultClaimSubmitPending ||
                  !store->PendingTournamentUpdate().is_null()))
        store->SaveUserDataToServer();
    // The flag is read and cleared in one step, so the callbacks run only for a start-up that
    // succeeds after a broken one. The state change is announced first, then the pending results.
    if (std::exchange(startupRetrying_, false)) {
        // The lobby has shown the tournament as missing: it learns that it came.
        if (stateChangedCallback) stateChangedCallback();
        if (HasPendingTournamentResults() && tournamentResultCallback) tournamentResultCallback();
    }
}

void DailyTournamentsManager::RetryBrokenStartup() {
    // A request that failed is tried again as a restart is, 30 s later, rather than leaving the tournament
    // out for the rest of the run. A tournament list without the configured one is an answer, not a failure.
    if (!chainStepFailed_ || startupRetryScheduled_) return;
    // startupRetryScheduled_ covers the waiting time, so one broken chain cannot queue two
    // retries. startupRetrying_ lasts longer: it survives further failed attempts until a start-up
    // completes and the lobby is told.
    startupRetryScheduled_ = true;
    startupRetrying_ = true;
    StartTask(RetryBrokenStartupIEnum());
}

engine::Task DailyTournamentsManager::RetryBrokenStartupIEnum() {
    Log("InitTournaments", "start-up failed, retrying in 30s");
    const float wait = TournamentOpenRetryTimerDuration;
    co_await engine::Seconds(wait);
    // Cleared before the new chain starts, so that this chain can schedule a retry of its own if
    // it breaks too.
    startupRetryScheduled_ = false;
    // With the error or the loaded flags still set, the first waits of the new chain would end
    // immediately, either as failed or with stale data.
    initializationError = false;
    tournamentsDataDownloaded = false;
    ForgetLoadedChain(*this);
    InitTournaments();
}

// Looks for the configured tournament in the downloaded list and makes it the current one. With
// the ids "a" and "b" in the list, a configured "b" is taken, while "c" ends start-up with
// initializationError set and isReady true.
bool DailyTournamentsManager::ValidateActiveTournament() {
    GameConfig* config = GameConfig::Instance();
    const std::string configured =
        config && config->HasConfigSimpleValue() ? config->ConfigSimpleValue().ActiveTournamentID : std::string();
    if (activeTournamentsData.info.empty()) {
        Log("ValidateActiveTournament", "Tournaments data empty, breaking Init!!");
        initializationError = true;
        isReady = true;
        return false;
    }
    for (const TournamentInfo& info : activeTournamentsData.info) {
        // An empty configured id matches nothing, not even a list entry whose own id is empty.
        if (info.tournament_id == configured && !configured.empty()) {
            currentTournamentId = info.tournament_id;
            return true;
        }
    }
    Log("ValidateActiveTournament", "Tournaments data for " + configured + " not found, breaking Init!!");
    initializationError = true;
    isReady = true;
    return false;
}

// ---- Steps ----

void DailyTournamentsManager::GetActiveTournamentsData() { StartTask(GetActiveTournamentsFromServer()); }

engine::Task DailyTournamentsManager::GetActiveTournamentsFromServer() {
    const std::string request = "tournaments_list_fetch";
    const std::string url = MasterDataSaver::GenerateApi2URL(request);
    engine::HttpResult r = co_await engine::Get(url);
    TournamentsData data;
    if (ReadReply(r, request, data) != ReplyKind::Ok) co_return;
    activeTournamentsData = std::move(data);
    // An empty list still counts as downloaded, so the waiting chain moves on;
    // ValidateActiveTournament then turns it down.
    tournamentsDataDownloaded = true;
    tournamentsAvailable = !activeTournamentsData.info.empty();
}

void DailyTournamentsManager::GetTournamentTiersData(const std::string& tournamentId) {
    StartTask(GetTiersDataFromServer(tournamentId));
}

// The id is taken by value because a coroutine keeps a copy of its value parameters across
// suspension, while a reference could dangle once the caller has returned.
engine::Task DailyTournamentsManager::GetTiersDataFromServer(std::string tournamentId) {
    const std::string request = "tournament_tiers_fetch";
    LoadingState("Getting tournament status");
    const std::string url = MasterDataSaver::GenerateApi2URL(request);
    engine::FormFields f{{"tournament_id", tournamentId}, {"playerID", LocalPlayerId()}};
    engine::HttpResult r = co_await engine::Post(url, f);
    TournamentTierData data;
    if (ReadReply(r, request, data) != ReplyKind::Ok) co_return;
    tournamentTiersData = std::move(data);
    // Tier 0 means that the player has not joined. The loaded flag stays down, so the chain keeps
    // waiting while a join is sent and the tiers are asked for again.
    if (tournamentTiersData.info.user_tier_id != 0) {
        tournamentTiersDataLoaded = true;
        co_return;
    }
    Log("GetTiersDataFromServer", "player not joined to tournament,  fix tournament_tiers_fetch with JoinTournament");
    // One join is allowed per chain, counted together with the leaderboard step. A first reply
    // with tier 0 raises chainJoins_ to 1 and joins; a second reply with tier 0 fails the step
    // instead of joining in an endless circle.
    if (chainJoins_ >= 1) {
        // The backend still has the player outside the tournament after a join: the chain ends here.
        Log("GetTiersDataFromServer", "still not joined after a join, giving up");
        StepFailed(request);
        co_return;
    }
    ++chainJoins_;
    // The follow-up runs only after an accepted join. When the join fails, JoinTournamentIEnum
    // calls StepFailed itself, so the chain is released either way.
    JoinTournament(LocalPlayerId(), tournamentId, [this, tournamentId] {
        if (startupSyncRunning) AnalyticsManager::RegisterCustomEvent("sf9.2.1_tournament_join_requested");
        Log("GetTiersDataFromServer", "fix tournament_tiers_fetch with JoinTournament finished");
        GetTournamentTiersData(tournamentId);
    });
}

void DailyTournamentsManager::GetTournamentLeaderboardData(const std::string& tournamentId) {
    StartTask(GetTournamentLeaderboardDataFromServer(LocalPlayerId(), tournamentId));
}

// Decides by status and tier how the leaderboard is filled: results being calculated pass without
// a file, tier 0 leads to a join, a file address starts the download, and a missing address gives
// an empty board.
engine::Task DailyTournamentsManager::GetTournamentLeaderboardDataFromServer(std::string playerId,
                                                                             std::string tournamentId) {
    const std::string request = "tournament_leaderboard_fetch";
    LoadingState("Getting tournament players");
    const std::string url = MasterDataSaver::GenerateApi2URL(request);
    engine::FormFields f{{"playerID", playerId}, {"tournament_id", tournamentId}};
    engine::HttpResult r = co_await engine::Post(url, f);
    TournamentLeaderboardData data;
    if (ReadReply(r, request, data) != ReplyKind::Ok) co_return;
    // The request itself can succeed while the body reports an error, so the body's own status is
    // tested too.
    if (data.status != 200 || !data.hasInfo) {
        // The last good reply stays: the status, the close time and the file address are still its.
        tournamentActive = false;
        StepFailed(request);
        Log("GetTournamentLeaderboardDataFromServer", "leaderboard fetch error");
        Log("GetTournamentLeaderboardDataFromServer", r.text);
        co_return;
    }
    // Stored before the status is judged, so that SyncTournamentRestartIEnum can read from it why
    // no tournament is running.
    tournamentLeaderboardData = std::move(data);
    const TierLeaderboardData& info = tournamentLeaderboardData.info;
    switch (info.tournament_status) {
        // A tournament that is not running counts as a failed step. Start-up then tries again
        // after the retry wait, and a reload ends with its earlier data.
        case STATUS_NOT_STARTED:
        case STATUS_FINISHED:
            Log("GetTournamentLeaderboardDataFromServer", "tournament not running, break init");
            StepFailed(request);
            co_return;
        case STATUS_CALCULATING_RESULTS:
            Log("GetTournamentLeaderboardDataFromServer", "in calculating results, retry later");
            // The step is reported as done without a tier file, so the gallery and the results can
            // still load. SyncTournamentRestartIEnum checks for this status itself and keeps
            // polling.
            tournamentActive = true;
            tournamentLeaderboardDataLoaded = true;
            co_return;
        default: break;
    }
    if (info.tier_id == 0) {
        tournamentActive = true;
        // The budget is shared with the tiers step: if that step has already joined in this chain,
        // a tier 0 here is final.
        if (chainJoins_ >= 1) {
            Log("GetTournamentLeaderboardDataFromServer", "still not joined after a join, giving up");
            StepFailed(request);
            co_return;
        }
        ++chainJoins_;
        JoinTournament(playerId, tournamentId, [this, tournamentId] {
            if (startupSyncRunning) AnalyticsManager::RegisterCustomEvent("sf9.2.1_tournament_join_requested");
            Log("GetTournamentLeaderboardDataFromServer", "fix tournament_tiers_fetch with JoinTournament finished");
            GetTournamentLeaderboardData(tournamentId);
        });
    } else if (!info.s3.empty()) {
        Log("GetTournamentLeaderboardDataFromServer", "start leaderboard download from S3");
        tournamentActive = true;
        DownloadTierLeaderboardFile(info.s3);
    } else {
        Log("GetTournamentLeaderboardDataFromServer", "creating empty leaderboard, s3 url missing");
        tournamentActive = true;
        // The player's tier is known from the tiers reply, so the board can at least be shown
        // under the right tier without any rows from a file.
        CreateEmptyLeaderboard(tournamentTiersData.info.user_tier_id);
    }
}

void DailyTournamentsManager::CreateEmptyLeaderboard(int tierId) {
    // A new object replaces the old one instead of being cleared in place, so whoever still holds
    // the previous shared pointer, such as an open popup, keeps an intact board.
    auto empty = std::make_shared<CurrentTierLeaderboardData>();
    empty->tier_id = tierId;
    currentTierLeaderboardData = std::move(empty);
    InitializeLeaderboard();
}

bool DailyTournamentsManager::TierFileAddressAllowed(const std::string& url) const {
    const std::string origin = Origin(url);
    if (origin.rfind("https://", 0) == 0 && origin.size() > 8) return true;
    const GlobalVars* globals = GlobalVars::Instance();
    const std::string base = globals ? Origin(globals->currentEnvironmentBaseURL) : std::string();
    // Every other scheme is accepted only from the same scheme, host and port as the current
    // backend address. The test for an empty origin matters: two unreadable addresses would
    // otherwise compare as equal.
    return !origin.empty() && origin == base;
}

void DailyTournamentsManager::DownloadTierLeaderboardFile(const std::string& leaderboardJsonFileURL) {
    // One download at a time: a refresh while one (or its retry) is pending starts nothing.
    if (tierFileDownloadPending_) return;
    // Raised before the task starts and kept up through its retry waits. The task lowers it when
    // the address is refused or a download has succeeded, so each new way out of the task has to
    // lower it as well.
    tierFileDownloadPending_ = true;
    StartTask(DownloadTierLeaderboardFileIEnum(leaderboardJsonFileURL));
}

// Repeats the download until one succeeds, waiting between attempts; a failed attempt does not
// fail the step. During start-up each failed attempt puts an empty board in place, so the chain is
// not stuck behind the file, and a later success replaces that board. A file that arrives but is
// empty or unreadable is not fetched again here: that fails the step.
engine::Task DailyTournamentsManager::DownloadTierLeaderboardFileIEnum(std::string url) {
    const std::string method = "DownloadTierLeaderboardFile";
    const std::string shown = WithoutQuery(url);
    if (!TierFileAddressAllowed(url)) {
        Log(method, "tier file address refused: " + shown);
        engine::Log::Error(std::string(CLASS_NAME) + ": tier file address refused: " + shown);
        tierFileDownloadPending_ = false;
        if (startupSyncRunning) CreateEmptyLeaderboard(tournamentLeaderboardData.info.tier_id);
        StepFailed(method);
        co_return;
    }
    while (true) {
        engine::HttpResult r = co_await engine::Get(url);
        // An oversized file is turned into a failed result before the success test, so it takes
        // the same path as a broken download, with the log entries, the empty board and the retry.
        // A file of exactly kMaxTierFileBytes still passes.
        if (r.Succeeded() && r.text.size() > kMaxTierFileBytes) {
            r.result = engine::HttpResultKind::DataProcessingError;
            r.error = "tier file larger than " + std::to_string(kMaxTierFileBytes) + " bytes";
        }
        if (!r.Succeeded()) {
            engine::Log::Error("error downloading: tier file from " + shown + ", retrying in 30s");
            engine::Log::Error("error result: " + std::string(r.result == engine::HttpResultKind::ConnectionError
                                                                  ? "ConnectionError"
                                                              : r.result == engine::HttpResultKind::ProtocolError
                                                                  ? "ProtocolError"
                                                                  : "DataProcessingError"));
            engine::Log::Error("error details: " + r.error);
            if (startupSyncRunning) {
                Log(method, ":: creating empty leaderboard for prevent init lock");
                CreateEmptyLeaderboard(tournamentLeaderboardData.info.tier_id);
            }
            const float retry = LeaderboardDownloadRetryTimerDuration;
            co_await engine::Seconds(retry);
            continue;
        }
        // Lowered before the text is examined, so that after each exit below the next refresh can
        // start a download again.
        tierFileDownloadPending_ = false;
        if (MasterDataSaver::IsNoDataReply(r.text)) {
            Log(method, "error downloading: tier file from " + shown);
            StepFailed(method);
            co_return;
        }
        std::optional<CurrentTierLeaderboardData> file = CurrentTierLeaderboardData::FromText(r.text);
        if (!file) {
            // The file holds other players' rows: it is not written to the log.
            Log(method, "error catch: tier file from " + shown);
            engine::Log::Error(std::string(CLASS_NAME) + ": the tier file is not readable");
            StepFailed(method);
            co_return;
        }
        Log(method, "s3 leaderboard data downloaded! ");
        currentTierLeaderboardData = std::make_shared<CurrentTierLeaderboardData>(std::move(*file));
        InitializeLeaderboard();
        // Has to follow the exchange of the board, since it compares the saved total with the
        // file's date and with the player's current score.
        RestoreSavedScore(shown);
        Log(method, "finishing leaderboard init");
        co_return;
    }
}

// Puts back a locally saved total that the tier file does not yet contain. Say 120 points were
// saved at 10:05. A file modified at 10:00 with 90 points gets the 120. A file modified at 10:06
// keeps its own score, and so does an older file that already shows 120 or more. Nothing happens
// without a saved timestamp.
void DailyTournamentsManager::RestoreSavedScore(const std::string& shownUrl) {
    engine::StoredSettings* settings = Stored();
    if (!settings || !settings->HasKey(KEY_LAST_SAVED_TOURNAMENT_POINTS_TIMESTAMP)) return;
    // A total saved for another player or tournament is not this one's (an older install wrote no owner).
    if (settings->HasKey(KEY_LAST_SAVED_TOURNAMENT_POINTS_OWNER) &&
        settings->GetString(KEY_LAST_SAVED_TOURNAMENT_POINTS_OWNER) != LocalPlayerId() + ":" + currentTournamentId)
        return;
    // Taken over before the dates are compared, so the field holds the saved total even when the
    // board's score is left alone.
    lastPlayerTournamentPoints = settings->GetInt(KEY_LAST_SAVED_TOURNAMENT_POINTS, 0);
    const auto saved =
        engine::formats::ParseDateTimeGeneral(settings->GetString(KEY_LAST_SAVED_TOURNAMENT_POINTS_TIMESTAMP));
    const auto fileModified = currentTierLeaderboardData
                                  ? engine::formats::ParseDateTimeGeneral(currentTierLeaderboardData->modified)
                                  : std::nullopt;
    // Past this test both dates are valid, and currentTierLeaderboardData is not null either,
    // because fileModified has a value only when the board exists. The lines below rely on that.
    if (!saved || !fileModified) {
        Log("DownloadTierLeaderboardFile", "error catch: tier file from " + shownUrl);
        engine::Log::Error(std::string(CLASS_NAME) + ": unreadable date of the saved total or of the tier file");
        StepFailed("DownloadTierLeaderboardFile");
        return;
    }
    // A total the file already holds (or passed) is not put back over it: the backend's score is newer.
    if (*saved > *fileModified && lastPlayerTournamentPoints > GetCurrentPlayerScore()) {
        Log("DownloadTierLeaderboardFile", ":: restoring saved tournament score");
        currentTierLeaderboardData->SetPlayerSavedScore(lastPlayerTournamentPoints, LocalPlayerId(),
                                                        GetCurrentTierData());
    }
}

void DailyTournamentsManager::JoinTournament(const std::string& playerId, const std::string& tournamentId,
                                             std::function<void()> joinSubmitCallback) {
    StartTask(JoinTournamentIEnum(playerId, tournamentId, std::move(joinSubmitCallback)));
}

// Sends the join and runs `followUp` only when the backend answers with status 200. Each other
// outcome calls StepFailed, as a chain waiting for the follow-up's reply would otherwise wait for
// good.
engine::Task DailyTournamentsManager::JoinTournamentIEnum(std::string playerId, std::string tournamentId,
                                                          std::function<void()> followUp) {
    const std::string request = "player_tournament_join";
    std::function<bool()> syncBusy = [] { return SyncRunning(); };
    // A save sync and this request both work with the lastModified stamp, so they are kept apart.
    // The stamp is read only after the wait, when the form is built.
    if (SyncRunning()) co_await engine::While(syncBusy);
    LoadingState("Joining to current tournament");
    const std::string url = MasterDataSaver::GenerateApi2URL(request);
    engine::FormFields f{{"playerID", playerId}, {"tournament_id", tournamentId}, {"lastModified", Stamp()}};
    engine::HttpResult r = co_await engine::Post(url, f);
    if (r.Failed()) {
        Log(request, "error in request: " + request);
        StepFailed(request);
        co_return;
    }
    JoinTounramentSubmitData reply;
    if (MasterDataSaver::IsNoDataReply(r.text)) {
        Log(request, "error submitting: " + request);
        StepFailed(request);
        co_return;
    }
    if (!engine::json::FromText(r.text, reply)) {
        Log(request, "error catch: " + request);
        engine::Log::Error(std::string(CLASS_NAME) + ": the reply of " + request + " is not readable");
        StepFailed(request);
        co_return;
    }
    if (reply.status != 200) {
        StepFailed(request);
        co_return;
    }
    // Stored before the follow-up, so that whatever it starts finds the new stamp in place.
    TakeStamp(reply.info.modified);
    if (followUp) followUp();
    AnalyticsManager::RegisterCustomEvent("tournament_joined",
                                          {engine::AnalyticsParameter::Text("tournament_id", tournamentId)});
}

void DailyTournamentsManager::GetTrophyGalleryDataForTournament(const std::string& playerId,
                                                                const std::string& tournamentId) {
    StartTask(GetTrophyGalleryIEnum(playerId, tournamentId));
}

// Serves the chain and also the refresh after an accepted claim. In that second case the loaded
// flag is already true, and the old gallery stays visible until the new one has been read and
// sorted.
engine::Task DailyTournamentsManager::GetTrophyGalleryIEnum(std::string playerId, std::string tournamentId) {
    const std::string request = "tournament_trophygallery_fetch";
    LoadingState("Getting trophies won");
    const std::string url = MasterDataSaver::GenerateApi2URL(request);
    engine::FormFields f{{"playerID", playerId}, {"tournament_id", tournamentId}};
    engine::HttpResult r = co_await engine::Post(url, f);
    TrophyGalleryData data;
    if (ReadReply(r, request, data, false) != ReplyKind::Ok) co_return;
    data.SortByDate();
    trophyGalleryData = std::move(data);
    trophyGalleryDataLoaded = true;
}

void DailyTournamentsManager::GetTournamentResultData(const std::string& playerId, const std::string& tournamentId) {
    // This getter lowers its own flag, unlike those for the tiers, the leaderboard and the
    // gallery. A caller can therefore ask again at any time and wait for the fresh reply.
    tournamentsResultsDataLoaded = false;
    StartTask(GetTournamentResultIEnum(playerId, tournamentId));
}

engine::Task DailyTournamentsManager::GetTournamentResultIEnum(std::string playerId, std::string tournamentId) {
    const std::string request = "tournament_result_fetch";
    LoadingState("Checking last tournament results");
    const std::string url = MasterDataSaver::GenerateApi2URL(request);
    engine::FormFields f{{"playerID", playerId}, {"tournament_id", tournamentId}};
    engine::HttpResult r = co_await engine::Post(url, f);
    TournamentResultsData data;
    if (ReadReply(r, request, data) != ReplyKind::Ok) co_return;
    Log(request, "tournament_result_fetch ready ");
    // Init runs on the local copy, before the results become visible through the member and the
    // flag.
    data.Init();
    tournamentResultsData = std::move(data);
    tournamentsResultsDataLoaded = true;
}

// ---- Reload and restart ----

void DailyTournamentsManager::ReloadPlayerData() {
    // Loads the player's data again for the same tournament. tournamentTiersDataLoaded is left
    // alone on purpose of the shared chain's test: with tiers already known, the chain does not
    // wait for the new tiers reply, whereas a restart clears that flag and does.
    isReady = false;
    reloadCompleted = false;
    currentPlayerLeaderboardData.reset();
    previousPlayerTournamentData.reset();
    tournamentLeaderboardDataLoaded = false;
    trophyGalleryDataLoaded = false;
    tournamentsResultsDataLoaded = false;
    StartTask(GetUpdatedPlayerDataFromServer());
}

void DailyTournamentsManager::OnPlayerRestored() {
    // The saved total must be gone before the reload starts: RestoreSavedScore returns early when
    // the timestamp key is missing, so the earlier total cannot be written into the new board.
    if (engine::StoredSettings* settings = Stored()) {
        settings->DeleteKey(KEY_LAST_SAVED_TOURNAMENT_POINTS);
        settings->DeleteKey(KEY_LAST_SAVED_TOURNAMENT_POINTS_TIMESTAMP);
        settings->DeleteKey(KEY_LAST_SAVED_TOURNAMENT_POINTS_OWNER);
        settings->Save();
    }
    lastPlayerTournamentPoints = 0;
    ReloadPlayerData();
}

// Ends a reload that failed without discarding anything loaded before. ReloadPlayerData has
// dropped the player's rows, so they are taken again from the kept board; current and previous
// then point to the same row.
void DailyTournamentsManager::EndFailedReload() {
    Log("GetUpdatedPlayerDataFromServer", "DailyTournament update failed, keeping the last data");
    // The player's row of the kept leaderboard stays the player's row.
    if (currentTierLeaderboardData && !currentPlayerLeaderboardData) {
        currentPlayerLeaderboardData = currentTierLeaderboardData->CurrentPlayerRow();
        previousPlayerTournamentData = currentPlayerLeaderboardData;
    }
    // reloadCompleted is set for failures as well, because SyncTournamentRestartIEnum waits for
    // it. lastReloadFailed is what tells the two outcomes apart.
    lastReloadFailed = true;
    isReady = true;
    reloadCompleted = true;
}

// The same steps as at start-up, but a failure ends in EndFailedReload and keeps the old data. The
// failure mark and the join count are cleared first, so this chain has one join of its own.
engine::Task DailyTournamentsManager::GetUpdatedPlayerDataFromServer() {
    chainStepFailed_ = false;
    chainJoins_ = 0;
    std::function<bool()> loggedIn = [] {
        const MasterDataSaver* store = MasterDataSaver::Instance();
        return store && store->loginCompleted;
    };
    // Waits until the login has finished, with no exit on failure, since the requests below depend
    // on the player id.
    co_await engine::Until(loggedIn);
    // A step that fails (or gives up) ends the chain with the data it had.
    std::function<bool()> failed = [this] { return chainStepFailed_ || initializationError; };
    GetTournamentTiersData(currentTournamentId);
    std::function<bool()> tiersRead = [this, failed] { return tournamentTiersDataLoaded || failed(); };
    // With the tiers already loaded the chain goes straight on, and the new tiers reply is stored
    // whenever it arrives.
    if (!tournamentTiersDataLoaded) co_await engine::Until(tiersRead);
    if (failed()) {
        EndFailedReload();
        co_return;
    }
    GetTournamentLeaderboardData(currentTournamentId);
    std::function<bool()> leaderboardRead = [this, failed] { return tournamentLeaderboardDataLoaded || failed(); };
    co_await engine::Until(leaderboardRead);
    if (failed()) {
        EndFailedReload();
        co_return;
    }
    GetTrophyGalleryDataForTournament(LocalPlayerId(), currentTournamentId);
    std::function<bool()> galleryRead = [this, failed] { return trophyGalleryDataLoaded || failed(); };
    co_await engine::Until(galleryRead);
    if (failed()) {
        EndFailedReload();
        co_return;
    }
    GetTournamentResultData(LocalPlayerId(), currentTournamentId);
    std::function<bool()> resultsRead = [this, failed] { return tournamentsResultsDataLoaded || failed(); };
    co_await engine::Until(resultsRead);
    if (failed()) {
        EndFailedReload();
        co_return;
    }
    Log("GetUpdatedPlayerDataFromServer", "DailyTournament update completed!");
    lastReloadFailed = false;
    isReady = true;
    reloadCompleted = true;
}

// Called when a tournament has ended, and again by its own task after each unsuccessful attempt.
void DailyTournamentsManager::SyncTournamentRestart() { StartTask(SyncTournamentRestartIEnum()); }

engine::Task DailyTournamentsManager::SyncTournamentRestartIEnum() {
    Log("SyncTournamentRestart", "RESYNC");
    isReady = false;
    // Has to be cleared before the reload starts; a value left true by an earlier reload would end
    // the wait below at once.
    reloadCompleted = false;
    tournamentDataSyncRunning = true;
    // Clears the tiers flag too, so the reload waits for the new tournament's tiers instead of
    // going on with the old ones.
    ForgetLoadedChain(*this);
    StartTask(GetUpdatedPlayerDataFromServer());
    std::function<bool()> reloaded = [this] { return reloadCompleted; };
    co_await engine::Until(reloaded);
    const int status = tournamentLeaderboardData.info.tournament_status;
    // The status is tested besides lastReloadFailed because a reload during the calculation of
    // results succeeds, although no new tournament is open yet.
    if (lastReloadFailed || status == STATUS_CALCULATING_RESULTS || status == STATUS_NOT_STARTED ||
        status == STATUS_FINISHED) {
        if (status == STATUS_CALCULATING_RESULTS && !lastReloadFailed)
            Log("SyncTournamentRestart", "DT :: :: still calculating results, wait 30sec before retry");
        else Log("SyncTournamentRestart", "restart failed, wait 30sec before retry");
        const float retry = TournamentOpenRetryTimerDuration;
        co_await engine::Seconds(retry);
        // Starts a fresh task and ends this one, so attempts follow each other instead of nesting.
        // The cycle goes on until a running tournament is found.
        SyncTournamentRestart();
        co_return;
    }
    if (stateChangedCallback) stateChangedCallback();
    StartTournamentRefreshTimers();
    StartLeaderboardRefreshTimer();
    if (HasPendingTournamentResults() && tournamentResultCallback) tournamentResultCallback();
}

void DailyTournamentsManager::BeginLeaderboardRefresh() {
    // With a known file address only the file is fetched, which leaves the status and close time
    // as they were. Without one the whole leaderboard request is made, and its reply may bring the
    // address.
    const std::string& s3 = tournamentLeaderboardData.info.s3;
    if (!s3.empty()) DownloadTierLeaderboardFile(s3);
    else GetTournamentLeaderboardData(currentTournamentId);
}

// Lists the flags in chain order, so after a stalled start-up the first False shows the step that
// did not finish.
void DailyTournamentsManager::DumpInitStateToLog() const {
    engine::Log::Info("DailyTournamentsManager tournamentsDataDownloaded:       " +
                      TrueFalse(tournamentsDataDownloaded));
    engine::Log::Info("DailyTournamentsManager tournamentTiersDataLoaded:       " +
                      TrueFalse(tournamentTiersDataLoaded));
    engine::Log::Info("DailyTournamentsManager tournamentLeaderboardDataLoaded: " +
                      TrueFalse(tournamentLeaderboardDataLoaded));
    engine::Log::Info("DailyTournamentsManager trophyGalleryDataLoaded:         " + TrueFalse(trophyGalleryDataLoaded));
    engine::Log::Info("DailyTournamentsManager tournamentsResultsDataLoaded:    " +
                      TrueFalse(tournamentsResultsDataLoaded));
}

// ---- Direct sends ----

void DailyTournamentsManager::SubmitPlayerTournamentPoints(const std::string& playerId, const std::string& tournamentId,
                                                           int tournamentPointsEarned,
                                                           std::function<void()> submitFinishedCallback) {
    StartTask(SubmitPlayerTournamentPointsIEnum(playerId, tournamentId, tournamentPointsEarned,
                                                std::move(submitFinishedCallback)));
}

// Sends a points total outside the regular sync. When the request fails or its reply cannot be
// read, the pending points stay in the data saver and the callback is not run; only an accepted
// reply clears them.
engine::Task DailyTournamentsManager::SubmitPlayerTournamentPointsIEnum(std::string playerId, std::string tournamentId,
                                                                        int points, std::function<void()> callback) {
    const std::string request = "player_tournament_update";
    std::function<bool()> syncBusy = [] { return SyncRunning(); };
    if (SyncRunning()) co_await engine::While(syncBusy);
    MasterDataSaver* store = MasterDataSaver::Instance();
    // The length of the last round comes from the first sync participant that can give one, and is
    // 0 when none does.
    const float duration =
        SyncParticipants::FirstAnswer([](SyncParticipant& p) { return p.LastRoundDuration(); }).value_or(0.0f);
    const std::string url = MasterDataSaver::GenerateApi2URL(request);
    engine::FormFields f{{"playerID", playerId},
                         {"tournament_id", tournamentId},
                         {"lastModified", Stamp()},
                         {"playedRound", engine::formats::FormatFloat(duration)},
                         {"tournament_score", std::to_string(points)}};
    engine::HttpResult r = co_await engine::Post(url, f);
    if (r.Failed()) {
        Log(request, "error in request: " + request);
        co_return;
    }
    JoinTounramentSubmitData reply;
    if (MasterDataSaver::IsNoDataReply(r.text)) {
        Log(request, "error submitting: " + request);
        co_return;
    }
    if (!engine::json::FromText(r.text, reply)) {
        Log(request, "error catch: " + request);
        co_return;
    }
    Log(request, "DT::: player TP submitted! " + std::to_string(points) + ": " + r.text);
    if (reply.status != 200) {
        StepFailed(request);
        co_return;
    }
    // The data saver is looked up again because the coroutine was suspended during the request,
    // and the pointer taken before it may no longer be valid.
    if ((store = MasterDataSaver::Instance())) store->updatePendingTournamentPoints = 0;
    TakeStamp(reply.info.modified);
    if (callback) callback();
}

void DailyTournamentsManager::SubmitTournamentRewardsClaim(const std::string& playerId, const std::string& tournamentId,
                                                           int rewardId) {
    StartTask(SubmitTournamentRewardsClaimIEnum(playerId, tournamentId, rewardId));
}

// Sends one reward claim. A failure is only logged and does not call StepFailed, so a lost claim
// cannot end a chain that happens to be running.
engine::Task DailyTournamentsManager::SubmitTournamentRewardsClaimIEnum(std::string playerId, std::string tournamentId,
                                                                        int rewardId) {
    const std::string request = "player_tournament_claim_update";
    std::function<bool()> syncBusy = [] { return SyncRunning(); };
    if (SyncRunning()) co_await engine::While(syncBusy);
    const std::string url = MasterDataSaver::GenerateApi2URL(request);
    engine::FormFields f{{"playerID", playerId},
                         {"tournament_id", tournamentId},
                         {"reward_id", std::to_string(rewardId)},
                         {"lastModified", Stamp()}};
    engine::HttpResult r = co_await engine::Post(url, f);
    if (r.Failed()) {
        Log(request, "error in request: " + request);
        co_return;
    }
    JoinTounramentSubmitData reply;
    if (MasterDataSaver::IsNoDataReply(r.text) || !engine::json::FromText(r.text, reply)) {
        Log(request, "error submitting: " + request);
        co_return;
    }
    Log(request, "CLAIM SUBMITTING COMPLETED");
    if (reply.status != 200) co_return;
    TakeStamp(reply.info.modified);
    // The gallery is fetched again after an accepted claim, so that it reflects what the backend
    // now holds for the player.
    GetTrophyGalleryDataForTournament(LocalPlayerId(), currentTournamentId);
}
