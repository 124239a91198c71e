#include "tournaments/DailyTournamentsManager.h"

#include <algorithm>

#include "core/GlobalVars.h"
#include "core/MasterDataSaver.h"
#include "core/SaturatingMath.h"
#include "platform/stored_settings.h"

void DailyTournamentsManager::ReloadPlayerData() {
    isReady = false;
    reloadCompleted = false;
    playerCurrentLeaderboardData.reset();
    playerPreviousLeaderboardData.reset();
    leaderboardLoaded = false;
    trophyGalleryLoaded = false;
    resultsLoaded = false;
    ++playerDataFetchRequests;
}

void DailyTournamentsManager::OnPlayerDataLoaded() {
    isReady = true;
    reloadCompleted = true;
}

void DailyTournamentsManager::DumpInitStateToLog() const {
    auto flag = [](bool b) { return std::string(b ? "True" : "False"); };
    GlobalVars::ShowLog("tournaments downloaded: " + flag(tournamentsDownloaded));
    GlobalVars::ShowLog("tiers loaded: " + flag(tiersLoaded));
    GlobalVars::ShowLog("leaderboard loaded: " + flag(leaderboardLoaded));
    GlobalVars::ShowLog("trophy gallery loaded: " + flag(trophyGalleryLoaded));
    GlobalVars::ShowLog("results loaded: " + flag(resultsLoaded));
}

bool DailyTournamentsManager::IsDailyTournamentAvailable() const {
    if (initError) return false;
    if (!tournamentsAvailable || !tournamentActive) {
        GlobalVars::ShowLog("IsDailyTournamentAvailable false");
        return false;
    }
    return currentLeaderboardStatus == ComingSoon || currentLeaderboardStatus == Live ||
           currentLeaderboardStatus == CalculatingResults;
}

int DailyTournamentsManager::GetDailyTournamentStatus() const {
    if (initError || !tournamentsAvailable || !tournamentActive) return NotStarted;
    if (currentLeaderboardStatus < ComingSoon || currentLeaderboardStatus > Finished) return NotStarted;
    return currentLeaderboardStatus;
}

void DailyTournamentsManager::SubmitCollectedTournamentPoints(int points) {
    if (!IsDailyTournamentAvailable()) return;
    MasterDataSaver* store = MasterDataSaver::Instance();
    const std::string playerId = store ? store->playerID : std::string();

    playerPreviousLeaderboardData = playerCurrentLeaderboardData;
    auto row = std::find_if(currentLeaderboard.begin(), currentLeaderboard.end(),
                            [&](const LeaderboardPlayerData& r) { return r.playerID == playerId; });
    if (currentLeaderboardStatus == Live && row != currentLeaderboard.end()) row->score = SaturatingAdd(row->score, points);

    // Highest score first; the rank follows the place.
    std::stable_sort(currentLeaderboard.begin(), currentLeaderboard.end(),
                     [](const LeaderboardPlayerData& a, const LeaderboardPlayerData& b) { return a.score > b.score; });
    for (std::size_t i = 0; i < currentLeaderboard.size(); ++i) {
        currentLeaderboard[i].ranking = static_cast<int>(i) + 1;
        if (currentLeaderboard[i].playerID == playerId) playerCurrentLeaderboardData = currentLeaderboard[i];
    }

    if (auto* settings = engine::Services::Get<engine::StoredSettings>()) {
        settings->SetInt(KEY_LAST_SAVED_TOURNAMENT_POINTS, playerCurrentLeaderboardData ? playerCurrentLeaderboardData->score : 0);
        settings->SetString(KEY_LAST_SAVED_TOURNAMENT_POINTS_TIMESTAMP, serverTimeString ? serverTimeString() : std::string());
    }
    if (store) store->updatePendingTournamentPoints = SaturatingAdd(store->updatePendingTournamentPoints, points);
}

void DailyTournamentsManager::RegisterResultClaim(int rewardId) {
    resultClaimPendingRewardsList.push_back(rewardId);
    resultClaimSubmitPending = true;
}

void DailyTournamentsManager::OnResultClaimSubmitted(int claimedRewardId) {
    auto it = std::find(resultClaimPendingRewardsList.begin(), resultClaimPendingRewardsList.end(), claimedRewardId);
    if (it != resultClaimPendingRewardsList.end()) resultClaimPendingRewardsList.erase(it);
    if (resultClaimPendingRewardsList.empty()) resultClaimSubmitPending = false;
    trophyGalleryLoaded = false;
    ++trophyGalleryFetchRequests;
}
