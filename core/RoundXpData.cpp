/*
 * Maps the three XP amounts of a round to JSON.
 */
#include "core/RoundXpData.h"

#include "platform/json.h"

BINGO_JSON_DEFINE(RoundXpData, bingo, daub, xp_cell)
