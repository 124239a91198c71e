// Player level that unlocks each bet tier.
#pragma once

#include "platform/json.h"

struct BetTierUnlockLevels {
    int tier_1 = 0;
    int tier_2 = 0;
    int tier_3 = 0;
    int tier_4 = 0;
    int tier_5 = 0;
    int tier_6 = 0;
};
BINGO_JSON_RECORD(BetTierUnlockLevels, tier_1, tier_2, tier_3, tier_4, tier_5, tier_6)
