// Currency rewards of the milestone chests: one list per chest id, one entry drawn per chest.
#pragma once

#include <vector>

#include "platform/json.h"

struct MilestoneChestRewardsData {
    int coins = 0;
    int tickets = 0;
    int gems = 0;
};
BINGO_JSON_RECORD(MilestoneChestRewardsData, coins, tickets, gems)

struct MilestonesChestsRewardsData {
    std::vector<MilestoneChestRewardsData> regular_chest_easy;
    std::vector<MilestoneChestRewardsData> regular_chest_medium;
    std::vector<MilestoneChestRewardsData> regular_chest_hard;
    std::vector<MilestoneChestRewardsData> regular_chest_very_hard;
    std::vector<MilestoneChestRewardsData> gold_star_chest_easy;
    std::vector<MilestoneChestRewardsData> gold_star_chest_medium;
    std::vector<MilestoneChestRewardsData> gold_star_chest_hard;
    std::vector<MilestoneChestRewardsData> gold_star_chest_very_hard;
};
BINGO_JSON_RECORD(MilestonesChestsRewardsData, regular_chest_easy, regular_chest_medium, regular_chest_hard,
                  regular_chest_very_hard, gold_star_chest_easy, gold_star_chest_medium, gold_star_chest_hard,
                  gold_star_chest_very_hard)
