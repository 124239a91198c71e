#include "core/XpLevelVariablesData.h"

#include "platform/json.h"

// Names the six fields exchanged with JSON; updatedToday is left out.
BINGO_JSON_DEFINE(XpLevelVariablesData, xp_base, level_increment, exponent, flattening_level, reward_base,
                  reward_level_increment)
