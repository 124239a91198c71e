// Tips of the transition screen by player level, and the tips kept from or for paying players.
#pragma once

#include <string>
#include <vector>

#include "platform/json_fwd.h"

struct TransitionScreenTipsData {
    struct LevelTip {
        int start_level = 0;
        int end_level = 0;
        std::vector<std::string> tips_list;
    };
    std::vector<LevelTip> level_tips;
    std::vector<std::string> disabled_for_payers;
    std::vector<std::string> payers_only;
};
BINGO_JSON_DECLARE(TransitionScreenTipsData::LevelTip)
BINGO_JSON_DECLARE(TransitionScreenTipsData)
