// Jackpot rewards by bet tier: entry n - 1 of a tier's list is the reward for n jackpot gems.
#pragma once

#include <vector>

#include "platform/json_fwd.h"

struct JackpotRewardsData {
    struct JackpotBetReward {
        int gems = 0;
        int reward = 0;
    };
    std::vector<JackpotBetReward> bet_1;
    std::vector<JackpotBetReward> bet_2;
    std::vector<JackpotBetReward> bet_3;
    std::vector<JackpotBetReward> bet_4;
    std::vector<JackpotBetReward> bet_5;
    std::vector<JackpotBetReward> bet_6;
};
BINGO_JSON_DECLARE(JackpotRewardsData::JackpotBetReward)
BINGO_JSON_DECLARE(JackpotRewardsData)
