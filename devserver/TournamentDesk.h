// The local backend's daily tournament: one tournament ("daily_tournament_1"), ten named tiers, a tier
// leaderboard file per tier built from 29 fixed sample players and the tier's real players, and the
// test control over its status and second counts. Deterministic on the backend's clock.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform/json.h"

namespace devserver {

// A real player of a tier, as the player store holds it.
struct TierMember {
    std::string playerID;
    std::string playerName;
    int playerAvatarId = 0;
    long long score = 0;
    std::string playTime;
};

class TournamentDesk {
  public:
    using Clock = std::chrono::system_clock;
    static constexpr const char* kTournamentId = "daily_tournament_1";
    static constexpr int kJoinTier = 10;
    static constexpr int kSamplePlayers = 29;

    // Test control; unset values follow the clock (live, closing at the next UTC midnight, the next one
    // 300 s later).
    std::optional<int> status;
    std::optional<long long> endSeconds;
    std::optional<long long> nextSeconds;

    static engine::Json ListInfo();
    static engine::Json TiersInfo(int userTierId);
    int Status() const;
    long long EndSeconds(Clock::time_point now) const;
    long long NextSeconds(Clock::time_point now) const;
    // The leaderboard reply's info; `fileUrl` is empty for a player outside the tournament.
    engine::Json LeaderboardInfo(int tierId, const std::string& playerId, const std::vector<TierMember>& members,
                                 const std::string& fileUrl, Clock::time_point now, const std::string& modified) const;
    // The tier file: sample players and members, active (points above 0) by score, inactive after.
    static engine::Json TierFile(int tierId, const std::vector<TierMember>& members, const std::string& modified);
    // The sample players' public profile (for "player_request_fetch"), or none for another id.
    static std::optional<engine::Json> SampleProfile(const std::string& playerId);
    // A finished result for the player: second place in tier 10, promoted to tier 9.
    static engine::Json FinishedResult(const std::string& playerId, const std::string& playerName, int rewardId);

    static int RewardTickets(int tierId, int place);
    static int RewardCoins(int tierId, int place);
};

}  // namespace devserver
