// Table of the variable daub-speed assist: "(round,seconds)" texts from the file, parsed by Init.
#pragma once

#include <string>
#include <vector>

#include "platform/json_fwd.h"

struct VariableDaubSpeedData {
    struct RoundData {
        int roundNumber = 0;
        float daubSpeed = 0.0f;
    };
    std::vector<std::string> roundsSpeedValues;
    // Not in the file: built by Init.
    std::vector<RoundData> roundsSpeed;

    // Rebuilds roundsSpeed from roundsSpeedValues, skipping (and logging) texts that do not parse.
    void Init();
};
BINGO_JSON_DECLARE(VariableDaubSpeedData)
