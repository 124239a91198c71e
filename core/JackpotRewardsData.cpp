/*
 * Lists the jackpot reward fields converted to and from JSON.
 */
#include "core/JackpotRewardsData.h"

#include "platform/json.h"

BINGO_JSON_DEFINE(JackpotRewardsData::JackpotBetReward, gems, reward)
BINGO_JSON_DEFINE(JackpotRewardsData, bet_1, bet_2, bet_3, bet_4, bet_5, bet_6)
