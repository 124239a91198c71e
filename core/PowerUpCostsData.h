// Coin cost of a round played with power-ups, by bet tier and card count.
#pragma once

#include <vector>

#include "platform/json_fwd.h"

struct PowerUpCostsData {
    struct Cards {
        int card_1 = 0;
        int card_2 = 0;
        int card_3 = 0;
        int card_4 = 0;
    };
    struct Cost {
        int tier = 0;
        Cards cards;
    };
    std::vector<Cost> costs;
};
BINGO_JSON_DECLARE(PowerUpCostsData::Cards)
BINGO_JSON_DECLARE(PowerUpCostsData::Cost)
BINGO_JSON_DECLARE(PowerUpCostsData)
