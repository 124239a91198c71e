// The "xp_variables" settings: the level curve and the level-up ticket reward.
#pragma once

#include "platform/json_fwd.h"

struct XpLevelVariablesData {
    int xp_base = 0;
    int level_increment = 0;
    double exponent = 0.0;
    int flattening_level = 0;
    int reward_base = 0;
    int reward_level_increment = 0;
    // Not in the file: set by the loader when the file was downloaded anew in this start-up.
    bool updatedToday = false;
};
BINGO_JSON_DECLARE(XpLevelVariablesData)
