// Jackpot rewards by bet tier: entry n - 1 of a tier's list is the reward for n jackpot gems.
#pragma once

#include <vector>

#include "platform/json.h"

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
BINGO_JSON_RECORD(JackpotRewardsData::JackpotBetReward, gems, reward)
BINGO_JSON_RECORD(JackpotRewardsData, bet_1, bet_2, bet_3, bet_4, bet_5, bet_6)
