// The daily tournament service: readiness, the player's rows of the current tier leaderboard, the
// tournament points a round earns and the claimed result rewards waiting for the sync.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/BaseManager.h"
#include "tournaments/LeaderboardPlayerData.h"

class DailyTournamentsManager : public BaseManager<DailyTournamentsManager> {
public:
    enum Status { NotStarted = 0, ComingSoon = 1, Live = 2, CalculatingResults = 3, Finished = 4 };

    static constexpr const char* KEY_LAST_SAVED_TOURNAMENT_POINTS = "last_saved_tournament_points";
    static constexpr const char* KEY_LAST_SAVED_TOURNAMENT_POINTS_TIMESTAMP = "last_saved_tournament_points_timestamp";

    bool isReady = false;
    bool reloadCompleted = false;
    std::string currentTournamentId;

    // What the tournament data fetch found.
    bool initError = false;
    bool tournamentsAvailable = false;
    bool tournamentActive = false;
    int currentLeaderboardStatus = NotStarted;  // `tournament_status` of the current leaderboard
    std::vector<LeaderboardPlayerData> currentLeaderboard;
    std::optional<LeaderboardPlayerData> playerCurrentLeaderboardData;
    std::optional<LeaderboardPlayerData> playerPreviousLeaderboardData;

    // Loaded flags of the fetch.
    bool tournamentsDownloaded = false;
    bool tiersLoaded = false;
    bool leaderboardLoaded = false;
    bool trophyGalleryLoaded = false;
    bool resultsLoaded = false;

    bool resultClaimSubmitPending = false;
    std::vector<int> resultClaimPendingRewardsList;

    // From the configuration: the leaderboard refresh interval and the tournament to take part in.
    float leaderboardRefreshInterval = 0;
    std::string activeTournamentId;

    // The server clock's text; wired to the server time manager.
    std::function<std::string()> serverTimeString;
    // Fetches of the player's tournament data and trophy gallery asked for so far (the backend chain
    // that serves them starts from here).
    int playerDataFetchRequests = 0;
    int trophyGalleryFetchRequests = 0;

    void ReloadPlayerData();
    // The fetch of the player's tournament data has ended.
    void OnPlayerDataLoaded();
    void DumpInitStateToLog() const;
    bool IsDailyTournamentAvailable() const;
    int GetDailyTournamentStatus() const;
    void SubmitCollectedTournamentPoints(int points);
    // The player claimed a result reward; the sync sends the first id of the list.
    void RegisterResultClaim(int rewardId);
    void OnResultClaimSubmitted(int claimedRewardId);
};
