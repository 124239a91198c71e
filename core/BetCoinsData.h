// The "coin_bet" settings: coins on a card's coins cell, by bet tier (tier 2 to 6 at positions 1 to 5,
// any other tier the first entry).
#pragma once

#include <vector>

#include "platform/json_fwd.h"

struct BetCoinsData {
    std::vector<int> coin_bet;
};
BINGO_JSON_DECLARE(BetCoinsData)
