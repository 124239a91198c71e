// The daily tournament service: the backend chain that loads the tournament (list, tiers, the player's
// tier leaderboard file, trophy gallery, results), the status and countdowns, the player's rows with
// zones and rank markers, the points a round earns and the reward claims the sync carries.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/BaseManager.h"
#include "core/TrophyGalleryData.h"
#include "platform/formats.h"
#include "platform/types.h"
#include "tournaments/CurrentTierLeaderboardData.h"
#include "tournaments/LeaderboardPlayerData.h"
#include "tournaments/TournamentRecords.h"

// The ten tier icons (picture names), set up with the screen.
struct TierIconSprites {
    std::string tier1Sprite = "tier_icon_1", tier2Sprite = "tier_icon_2", tier3Sprite = "tier_icon_3",
                tier4Sprite = "tier_icon_4", tier5Sprite = "tier_icon_5";
    std::string tier6Sprite = "tier_icon_6", tier7Sprite = "tier_icon_7", tier8Sprite = "tier_icon_8",
                tier9Sprite = "tier_icon_9", tier10Sprite = "tier_icon_10";
};

class DailyTournamentsManager : public BaseManager<DailyTournamentsManager> {
  public:
    static constexpr int STATUS_NOT_STARTED = 0;
    static constexpr int STATUS_COMING_SOON = 1;
    static constexpr int STATUS_LIVE = 2;
    static constexpr int STATUS_CALCULATING_RESULTS = 3;
    static constexpr int STATUS_FINISHED = 4;
    static constexpr float TournamentOpenRetryTimerDuration = 30;
    static constexpr float LeaderboardDownloadRetryTimerDuration = 30;
    static constexpr const char* CLASS_NAME = "DailyTournaments";

    static constexpr const char* TROPHY_FIRST_PLACE = "first_place";
    static constexpr const char* TROPHY_SECOND_PLACE = "second_place";
    static constexpr const char* TROPHY_THIRD_PLACE = "third_place";
    static constexpr const char* TROPHY_UNIQUE = "unique_trophy";
    static constexpr const char* TROPHY_GOLDEN = "golden_trophy";
    static constexpr const char* TROPHY_SILVER = "silver_trophy";
    static constexpr const char* TROPHY_BRONZE = "bronze_trophy";
    static constexpr const char* TROPHY_WOOD = "wood_trophy";

    // Stored settings (outside the player record).
    static constexpr const char* KEY_LAST_SAVED_TOURNAMENT_POINTS = "last_saved_tournament_points";
    static constexpr const char* KEY_LAST_SAVED_TOURNAMENT_POINTS_TIMESTAMP = "last_saved_tournament_points_timestamp";
    // playerID + ":" + tournament id: the saved total is restored only for its own player and tournament.
    static constexpr const char* KEY_LAST_SAVED_TOURNAMENT_POINTS_OWNER = "last_saved_tournament_points_owner";
    static constexpr const char* KEY_LAST_CLAIMED_TOURNAMENT_REWARD_ID = "last_claimed_tournament_reward_id";
    // The player whose claim the stored id is.
    static constexpr const char* KEY_LAST_CLAIMED_TOURNAMENT_REWARD_OWNER = "last_claimed_tournament_reward_owner";

    // The largest tier file accepted.
    static constexpr std::size_t kMaxTierFileBytes = 4 * 1024 * 1024;

    std::string currentTournamentId;
    bool tournamentsDataDownloaded = false;
    bool tournamentsAvailable = false;
    LeaderboardRow previousPlayerTournamentData;
    LeaderboardRow currentPlayerLeaderboardData;
    int lastPlayerTournamentPoints = 0;
    std::optional<TournamentResultsData> tournamentResultsData;
    TierIconSprites tierIconSprites;
    std::function<void()> leaderboardAutoUpdateCallback;
    std::function<void()> tournamentResultCallback;
    std::function<void()> stateChangedCallback;
    bool tournamentActive = false;
    bool tournamentTiersDataLoaded = false;
    bool tournamentLeaderboardDataLoaded = false;
    bool trophyGalleryDataLoaded = false;
    bool tournamentsResultsDataLoaded = false;
    std::optional<TrophyGalleryData> trophyGalleryData;
    TournamentsData activeTournamentsData;
    TournamentTierData tournamentTiersData;
    TournamentLeaderboardData tournamentLeaderboardData;
    std::shared_ptr<CurrentTierLeaderboardData> currentTierLeaderboardData;  // none: no tier leaderboard
    float LeaderboardAutoUpdateTimerDuration = 60;
    float leaderboardRefreshTimerCountdown = 0;
    float tournamentCloseCheckTimer = 0;
    float tournamentRestartCheckTimer = 0;
    bool leaderboardAutoUpdateRunning = false;
    bool tournamentCloseCountdownRunning = false;
    bool tournamentRestartCountdownRunning = false;
    bool startupSyncRunning = false;
    bool initializationError = false;
    bool isReady = false;
    bool reloadCompleted = false;
    engine::DateTime tournamentCloseTime;
    engine::DateTime tournamentRestartTime;
    std::vector<int> resultClaimPendingRewardsList;
    bool resultClaimSubmitPending = false;
    bool tournamentDataSyncRunning = false;
    // The last reload or restart chain ended on a failure and kept the data it had.
    bool lastReloadFailed = false;

    // The server clock's text; the server time manager's when unset.
    std::function<std::string()> serverTimeString;

    void Awake() override;
    // The manager starts once the start-up switches it on.
    void Start() override;
    void Update(float dt) override;

    // ---- The backend chain ----
    void InitTournaments();
    void ReloadPlayerData();
    // A restored account: its saved total and claim do not carry over, then the data reloads.
    void OnPlayerRestored();
    void SyncTournamentRestart();
    void BeginLeaderboardRefresh();
    void GetTrophyGalleryDataForTournament(const std::string& playerId, const std::string& tournamentId);
    void DumpInitStateToLog() const;
    bool ValidateActiveTournament();
    void BreakStartupSync();

    void GetActiveTournamentsData();
    void GetTournamentTiersData(const std::string& tournamentId);
    void GetTournamentLeaderboardData(const std::string& tournamentId);
    void DownloadTierLeaderboardFile(const std::string& leaderboardJsonFileURL);
    void JoinTournament(const std::string& playerId, const std::string& tournamentId,
                        std::function<void()> joinSubmitCallback);
    void GetTournamentResultData(const std::string& playerId, const std::string& tournamentId);

    // The sync's two updates sent directly (the round flow does not use them).
    void SubmitPlayerTournamentPoints(const std::string& playerId, const std::string& tournamentId,
                                      int tournamentPointsEarned, std::function<void()> submitFinishedCallback);
    void SubmitTournamentRewardsClaim(const std::string& playerId, const std::string& tournamentId, int rewardId);

    // ---- State, zones, timers and claims ----
    bool IsDailyTournamentAvailable() const;
    int GetDailyTournamentStatus() const;
    // A tier leaderboard with the player's row exists.
    bool HasPlayerRow() const;
    void SubmitCollectedTournamentPoints(int tournamentPointsEarned);
    void InitializeLeaderboard();
    std::vector<LeaderboardRow> GetPostBingoLeaderboard();
    void ClaimDailyTournamentReward(int rewardId, int flyingTicketsCount, int flyingCoinsCount,
                                    engine::Vec2 ticketRewardIconPos, engine::Vec2 coinsRewardIconPos);
    void OnResultClaimSubmitted(int claimedRewardId);
    // The backend refused the claim with a readable answer: sending it again would be refused again.
    void OnResultClaimRefused(int refusedRewardId);
    // The tournament a queued claim was made in (the current one for a claim not stored).
    std::string ClaimTournamentId(int rewardId) const;
    void SetTournamentLeaderboardAutoUpdate(bool active, std::function<void()> updateCallback);
    void StartLeaderboardRefreshTimer();
    void StopLeaderboardRefreshTimer();
    void StartTournamentRefreshTimers();
    void SetTournamentStateChangedListener(std::function<void()> callback);
    void SetTournamentResultsListener(std::function<void()> callback);

    const std::vector<TierData>& GetTournamentTiers() const;
    const TierData* GetCurrentTierData() const;
    int GetPlayerCurrentTierId() const;
    std::shared_ptr<CurrentTierLeaderboardData> GetDailyTournamentLeaderboard() const;
    LeaderboardRow GetCurrentPlayerData() const { return currentPlayerLeaderboardData; }
    LeaderboardRow GetPreviousPlayerData() const { return previousPlayerTournamentData; }
    int GetCurrentPlayerScore() const;
    const std::string& GetTournamentId() const { return currentTournamentId; }
    const GalleryData* GetPlayerTrophyData() const;
    bool HasPendingTournamentResults() const;
    const TournamentResultData* GetTournamentResultData() const;
    std::string GetTierName(int tierId) const;
    // The running manager's name of a tier; none where no manager runs.
    static std::string TierNameOf(int tierId);
    std::string GetIconForTier(int tierId) const;
    int GetTrophyCount(const std::string& trophyType) const;
    int GetTournamentsWonCount() const;
    double GetTournamentFinishTimer() const;
    // The lobby preview: at most three rows.
    std::vector<LeaderboardRow> GetCollectionsRoomLeaderboardData() const;

  private:
    // A debug line of the manager's class and the given method.
    static void Log(const std::string& method, const std::string& message);
    enum class ReplyKind { Failed, Empty, Unreadable, Ok };
    template <class T>
    ReplyKind ReadReply(const engine::HttpResult& r, const std::string& request, T& out, bool logCatch = true);
    void StepFailed(const std::string& why);
    void EndFailedReload();
    void RetryBrokenStartup();
    void AddPendingPoints(int points);
    void DropClaim(int rewardId);
    engine::Task RetryBrokenStartupIEnum();

    engine::Task InitTournamentsIEnum();
    engine::Task GetActiveTournamentsFromServer();
    engine::Task GetTiersDataFromServer(std::string tournamentId);
    engine::Task GetTournamentLeaderboardDataFromServer(std::string playerId, std::string tournamentId);
    engine::Task DownloadTierLeaderboardFileIEnum(std::string url);
    engine::Task JoinTournamentIEnum(std::string playerId, std::string tournamentId, std::function<void()> followUp);
    engine::Task GetTrophyGalleryIEnum(std::string playerId, std::string tournamentId);
    engine::Task GetTournamentResultIEnum(std::string playerId, std::string tournamentId);
    engine::Task GetUpdatedPlayerDataFromServer();
    engine::Task SyncTournamentRestartIEnum();
    engine::Task SubmitPlayerTournamentPointsIEnum(std::string playerId, std::string tournamentId, int points,
                                                   std::function<void()> callback);
    engine::Task SubmitTournamentRewardsClaimIEnum(std::string playerId, std::string tournamentId, int rewardId);

    void CreateEmptyLeaderboard(int tierId);
    void RestoreSavedScore(const std::string& url);
    bool TierFileAddressAllowed(const std::string& url) const;
    std::string LocalPlayerId() const;
    std::string ServerTimeText() const;
    // The clock of the close and restart moments: the server clock, which advances with the frames' real
    // time, so a change of the device's clock moves neither (the device's clock only before the server
    // time is known).
    engine::DateTime ClockNow() const;

    // A step of the running reload or restart chain failed: the chain ends.
    bool chainStepFailed_ = false;
    // Joins run for the tiers or leaderboard step of the running chain (at most one).
    int chainJoins_ = 0;
    // A tier-file download or its retry is under way.
    bool tierFileDownloadPending_ = false;
    // The start-up chain broke on a failed request: its retry waits (scheduled), and the tournament is out
    // until a chain completes (retrying); a round's points meanwhile only wait for the sync.
    bool startupRetryScheduled_ = false;
    bool startupRetrying_ = false;
};
