// The player's tier leaderboard: the downloaded tier file (no envelope) and the display list the client
// builds from it, with the operations that merge, rank and classify its rows.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tournaments/LeaderboardPlayerData.h"
#include "tournaments/TournamentRecords.h"

class CurrentTierLeaderboardData {
  public:
    int tier_id = 0;
    int tier_size = 0;
    std::vector<LeaderboardRow> activeUsers;    // played in this tournament, in the backend's order
    std::vector<LeaderboardRow> inactiveUsers;  // not played yet
    std::string modified;
    int playerRanking = 0;                           // the local player's place; 0: no active row
    std::vector<LeaderboardRow> leaderboardPlayers;  // active rows, then inactive rows

    // The tier file's text; nullopt when it is not a JSON object.
    static std::optional<CurrentTierLeaderboardData> FromText(const std::string& text);

    // Builds the display list and the player's place: 1 + the position of the first active row with the
    // local id (the file's `ranking` is never used as an index).
    void JoinLeaderboards(const std::string& localPlayerId);
    // Trophy classes of the rows below the podium, by groups of equal ticket rewards.
    void CalculateRangePercent();
    // Appends the player's own row to the active rows and renumbers.
    void AddCurrentPlayerAsActive(const LeaderboardRow& currentPlayer, const std::string& localPlayerId);
    // Re-sorts the active rows after a local change (equal scores keep their order), renumbers and gives
    // the player the reward of the place taken; `currentTier` supplies a reward where no row does.
    void RefreshData(const std::string& localPlayerId, const TierData* currentTier);
    void UpdateLocalPlayerScore(int earnedScore, const std::string& localPlayerId, const TierData* currentTier);
    void SetPlayerSavedScore(int savedScore, const std::string& localPlayerId, const TierData* currentTier);

    // The first active row flagged as the player's, or none.
    LeaderboardRow CurrentPlayerRow() const;

  private:
    void RebuildDisplayList(const std::string& localPlayerId);
};
