// One row of a tier leaderboard, as the backend sends it.
#pragma once

#include <string>

#include "platform/json.h"

struct LeaderboardPlayerData {
    std::string playerID;
    std::string play_time;
    std::string playerName;  // name#suffix
    int playerAvatarId = 0;
    int score = 0;
    int ranking = 0;
    int reward_tickets = 0;
    int reward_coins = 0;
};
BINGO_JSON_RECORD(LeaderboardPlayerData, playerID, play_time, playerName, playerAvatarId, score, ranking,
                  reward_tickets, reward_coins)
