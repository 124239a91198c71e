// Player level that unlocks each bet tier.
#pragma once

#include "platform/json_fwd.h"

struct BetTierUnlockLevels {
    int tier_1 = 0;
    int tier_2 = 0;
    int tier_3 = 0;
    int tier_4 = 0;
    int tier_5 = 0;
    int tier_6 = 0;
};
BINGO_JSON_DECLARE(BetTierUnlockLevels)
