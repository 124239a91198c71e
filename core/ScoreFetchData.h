// Reply of "player_score_fetch" and "player_score_update": the counts travel as decimal texts.
#pragma once

#include <string>

#include "platform/json_fwd.h"

// The counts are strings that start empty, so code that needs a number has to convert the text and
// allow for an empty one.
struct ScoreFetch {
    std::string playerID;
    std::string nGems;
    std::string nCoins;
    std::string nBingoTickets;
    std::string nKeys;
    std::string singleDaub;
    std::string doubleDaub;
    std::string instantBingo;
    std::string coinBoost;
    std::string treasureChest;
    std::string modified;
};
BINGO_JSON_DECLARE(ScoreFetch)

struct ScoreFetchData {
    // Unlike the counts in info, the status is a number.
    int status = 0;
    std::string message;
    ScoreFetch info;
};
BINGO_JSON_DECLARE(ScoreFetchData)
