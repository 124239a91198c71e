// The "type_rewards" settings: the reward types of the mystery boxes.
#pragma once

#include <string>
#include <vector>

#include "platform/json.h"

struct MysteryBoxesRewardsData {
    struct RewardType {
        int typeRewards_Id = 0;
        std::string name;
    };
    std::vector<RewardType> type_rewards;
};
BINGO_JSON_RECORD(MysteryBoxesRewardsData::RewardType, typeRewards_Id, name)
BINGO_JSON_RECORD(MysteryBoxesRewardsData, type_rewards)
