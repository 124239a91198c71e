// The "type_rewards" settings: the reward types of the mystery boxes.
#pragma once

#include <string>
#include <vector>

#include "platform/json_fwd.h"

struct MysteryBoxesRewardsData {
    struct RewardType {
        int typeRewards_Id = 0;
        std::string name;
    };
    std::vector<RewardType> type_rewards;
};
BINGO_JSON_DECLARE(MysteryBoxesRewardsData::RewardType)
BINGO_JSON_DECLARE(MysteryBoxesRewardsData)
