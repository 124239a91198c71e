// Currency rewards of the milestone chests: one list per chest id, one entry drawn per chest.
#pragma once

#include <vector>

#include "platform/json_fwd.h"

// One possible reward. An amount nobody sets stays 0, so an entry can grant a single currency.
struct MilestoneChestRewardsData {
    int coins = 0;
    int tickets = 0;
    int gems = 0;
};
BINGO_JSON_DECLARE(MilestoneChestRewardsData)

struct MilestonesChestsRewardsData {
    // Four lists for regular chests, then four for gold star chests, by rising difficulty. They
    // start empty, so check for entries before drawing one.
    std::vector<MilestoneChestRewardsData> regular_chest_easy;
    std::vector<MilestoneChestRewardsData> regular_chest_medium;
    std::vector<MilestoneChestRewardsData> regular_chest_hard;
    std::vector<MilestoneChestRewardsData> regular_chest_very_hard;
    std::vector<MilestoneChestRewardsData> gold_star_chest_easy;
    std::vector<MilestoneChestRewardsData> gold_star_chest_medium;
    std::vector<MilestoneChestRewardsData> gold_star_chest_hard;
    std::vector<MilestoneChestRewardsData> gold_star_chest_very_hard;
};
BINGO_JSON_DECLARE(MilestonesChestsRewardsData)
