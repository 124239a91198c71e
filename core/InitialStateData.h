// The "initial_state" settings; loaded, read by nothing.
#pragma once

#include "platform/json_fwd.h"

struct InitialStateData {
    int gems = 0;
    int coins = 0;
    int tickets = 0;
    int mp = 0;
    int booster_time = 0;
    int tp = 0;
    int lp = 0;
    int xp = 0;
};
BINGO_JSON_DECLARE(InitialStateData)
