// The replies of the tournament requests, read key by key (a missing key keeps the default).
#pragma once

#include <string>
#include <vector>

#include "platform/json.h"

// "tournaments_list_fetch"
struct TournamentInfo {
    std::string tournament_id;
    std::string name;
    std::string startDate;
    std::string endDate;
    int status = 0;
};
BINGO_JSON_RECORD(TournamentInfo, tournament_id, name, startDate, endDate, status)

struct TournamentsData {
    int status = 0;
    std::string message;
    std::vector<TournamentInfo> info;
};
BINGO_JSON_RECORD(TournamentsData, status, message, info)

// "tournament_tiers_fetch"; tiers are numbered 1 to 10, a lower id being a higher tier.
struct TierData {
    int tier_id = 0;
    std::string name;
    float promotion = 0;   // percent of the tier's active players promoted
    float delegation = 0;  // percent demoted
    int reward_coins = 0;
    int reward_tickets = 0;
};
BINGO_JSON_RECORD(TierData, tier_id, name, promotion, delegation, reward_coins, reward_tickets)

struct TierInfo {
    int user_tier_id = 0;  // 0: the player has not joined
    std::vector<TierData> list;
};
BINGO_JSON_RECORD(TierInfo, user_tier_id, list)

struct TournamentTierData {
    int status = 0;
    std::string message;
    TierInfo info;
};
BINGO_JSON_RECORD(TournamentTierData, status, message, info)

// "player_tournament_join" and the sync's tournament updates.
struct SubmitInfo {
    std::string modified;
};
BINGO_JSON_RECORD(SubmitInfo, modified)

struct JoinTounramentSubmitData {
    int status = 0;
    std::string message;
    SubmitInfo info;
};
BINGO_JSON_RECORD(JoinTounramentSubmitData, status, message, info)

// "tournament_leaderboard_fetch"
struct TierLeaderboardData {
    int tournament_status = 0;
    int tier_id = 0;
    int tierSize = 0;
    int ranking = 0;
    int ranking_percent = 0;
    std::string s3;           // the tier file's address; empty when there is none
    int end_tournament = 0;   // seconds until the close
    int next_tournament = 0;  // seconds until the next tournament opens
    std::string modified;
};
BINGO_JSON_RECORD(TierLeaderboardData, tournament_status, tier_id, tierSize, ranking, ranking_percent, s3,
                  end_tournament, next_tournament, modified)

struct TournamentLeaderboardData {
    // Trophy classes and the standing percentages that bound them.
    static constexpr int RANGE_UNIQUE_TOP_5 = 1;
    static constexpr int RANGE_GOLD_TOP_10 = 2;
    static constexpr int RANGE_SILVER_TOP_25 = 3;
    static constexpr int RANGE_BRONZE_TOP_50 = 4;
    static constexpr int RANGE_WOOD_TOP_100 = 5;
    static constexpr float PERCENT_UNIQUE_TOP_5 = 0.05f;
    static constexpr float PERCENT_GOLD_TOP_10 = 0.10f;
    static constexpr float PERCENT_SILVER_TOP_25 = 0.25f;
    static constexpr float PERCENT_BRONZE_TOP_50 = 0.5f;
    static constexpr float PERCENT_WOOD_TOP_100 = 1.0f;

    // The trophy class of a standing in percent (at most 5 unique, 10 gold, 25 silver, 50 bronze, else
    // wood): the backend sends `ranking_percent` as a percentage.
    static int RangeOfPercent(int rankingPercent);

    int status = 0;
    std::string message;
    TierLeaderboardData info;
    bool hasInfo = false;  // the reply carried an `info` object
};
void from_json(const engine::Json& j, TournamentLeaderboardData& r);
void to_json(engine::Json& j, const TournamentLeaderboardData& r);

// "tournament_result_fetch"
struct PlayerResult {
    int playerID = 0;
    std::string playerName;
    int playerAvatarId = 0;
    int score = 0;
    int ranking = 0;
    int reward_tickets = 0;
    int reward_coins = 0;
    int curTierId = 0;
    int nextTierId = 0;
    int ranking_percent = 0;
    bool currentPlayer = false;
    bool promotedPlayer = false;
    bool demotedPlayer = false;
};
BINGO_JSON_RECORD(PlayerResult, playerID, playerName, playerAvatarId, score, ranking, reward_tickets, reward_coins,
                  curTierId, nextTierId, ranking_percent)

struct TournamentResultData {
    int reward_id = 0;  // the claim key; grows with time
    std::string tournamentName;
    int tournamentCount = 0;
    int playerID = 0;
    std::string playerName;
    int playScore = 0;
    int curTierId = 0;
    int nextTierId = 0;  // lower than curTierId: promoted, higher: demoted
    int calcPercent = 0;
    int tierSize = 0;
    int ranking = 0;
    int ranking_percent = 0;
    int bClaim = 0;  // 0: not claimed yet
    std::vector<PlayerResult> result;
};
BINGO_JSON_RECORD(TournamentResultData, reward_id, tournamentName, tournamentCount, playerID, playerName, playScore,
                  curTierId, nextTierId, calcPercent, tierSize, ranking, ranking_percent, bClaim, result)

struct TournamentResultsData {
    int status = 0;
    std::string message;
    std::vector<TournamentResultData> info;
    std::string modified;

    // Lowest `reward_id` first, equal ids in the reply's order: the first unclaimed result is the oldest.
    void Init();
};
BINGO_JSON_RECORD(TournamentResultsData, status, message, info, modified)
