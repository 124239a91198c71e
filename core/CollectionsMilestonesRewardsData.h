// The collection catalogue in catalogue order, with each collection's milestone rewards.
#pragma once

#include <string>
#include <vector>

#include "platform/json_fwd.h"

struct MilestoneReward {
    int id = 0;
    std::string reward_type;
    int reward_amount = 0;
    int difficulty_Id = 0;
};
BINGO_JSON_DECLARE(MilestoneReward)

// A currency reward ("coins", "tickets" or "gems").
struct CraftingReward {
    std::string type;
    int amount = 0;
};

struct CollectionData {
    std::string collection_id;
    std::string name_us;
    std::string powerup_Id;
    std::vector<int> background_color;
    std::vector<MilestoneReward> piece;

    // The number after the first "_" of the id ("collection_7" gives 7); -1 when there is none.
    int GetCollectionIndex() const;
};
BINGO_JSON_DECLARE(CollectionData)

struct CollectionsMilestonesRewardsData {
    std::vector<CollectionData> collections;
};
BINGO_JSON_DECLARE(CollectionsMilestonesRewardsData)
