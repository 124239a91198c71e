// The ball caller's auto-daub switch (1 is on, anything else off) and delay.
#pragma once

#include "platform/json_fwd.h"

struct AutoDaubData {
    int autodaub_enabled = 0;
    double autodaub_seconds = 0.0;
};
BINGO_JSON_DECLARE(AutoDaubData)
