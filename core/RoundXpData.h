// The "xp_per_ticket_spent" settings: XP per bingo and per daub of a round.
#pragma once

#include "platform/json_fwd.h"

struct RoundXpData {
    int bingo = 0;
    int daub = 0;
    int xp_cell = 0;
};
BINGO_JSON_DECLARE(RoundXpData)
