// One row of a tier leaderboard: what the backend's tier file holds, and the client's own flags
// (ranking membership, the local player's row, rank markers, zones, trophy class).
#pragma once

#include <memory>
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
    bool joinedToRanking = false;
    bool currentPlayer = false;
    bool rankUp = false;
    bool rankDown = false;
    bool promotedPlayer = false;
    bool demotedPlayer = false;
    float playerRange = 0;
    bool online = false;
};
// Only the file's own keys are read; the flags are the client's.
BINGO_JSON_RECORD(LeaderboardPlayerData, playerID, play_time, playerName, playerAvatarId, score, ranking,
                  reward_tickets, reward_coins, online)

// Rows are shared: the manager, the tier leaderboard and the after-round list change the same objects.
using LeaderboardRow = std::shared_ptr<LeaderboardPlayerData>;
