// The "regular_points" settings: daily-tournament points of a round, one row per bet tier.
#pragma once

#include <vector>

#include "platform/json_fwd.h"

struct BetPoints {
    int regular_points_Id = 0;
    int bet_event = 0;
    int base = 0;
    int daubbing = 0;
    int bingo = 0;
};
BINGO_JSON_DECLARE(BetPoints)

struct RegularPointsData {
    std::vector<BetPoints> regular_points;
};
BINGO_JSON_DECLARE(RegularPointsData)
