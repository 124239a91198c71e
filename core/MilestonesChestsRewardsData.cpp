/*
 * Names, for the JSON macros, the fields of one reward entry and the eight chest lists holding
 * such entries.
 */
#include "core/MilestonesChestsRewardsData.h"

#include "platform/json.h"

BINGO_JSON_DEFINE(MilestoneChestRewardsData, coins, tickets, gems)
BINGO_JSON_DEFINE(MilestonesChestsRewardsData, regular_chest_easy, regular_chest_medium, regular_chest_hard,
                  regular_chest_very_hard, gold_star_chest_easy, gold_star_chest_medium, gold_star_chest_hard,
                  gold_star_chest_very_hard)
