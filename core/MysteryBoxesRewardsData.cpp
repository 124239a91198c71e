/*
 * Lists the reward type fields the JSON macros work with.
 */
#include "core/MysteryBoxesRewardsData.h"

#include "platform/json.h"

BINGO_JSON_DEFINE(MysteryBoxesRewardsData::RewardType, typeRewards_Id, name)
BINGO_JSON_DEFINE(MysteryBoxesRewardsData, type_rewards)
