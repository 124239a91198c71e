// The reward of one mystery box, and the icon of a kind of reward.
#pragma once

#include <string>

struct MysteryBoxReward {
    // The lower-cased name of the reward type ("tickets", "coins", "gems"); empty without a type.
    std::string itemId;
    // Picture name; empty when no icon matches.
    std::string itemSprite;
    int ItemAmount = 0;
};

struct BoxRewardSprites {
    // Compared with `MysteryBoxReward::itemId`.
    std::string id;
    std::string sprite;
};
