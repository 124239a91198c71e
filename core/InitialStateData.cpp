/*
 * Lists the InitialStateData fields that take part in JSON conversion.
 */
#include "core/InitialStateData.h"

#include "platform/json.h"

BINGO_JSON_DEFINE(InitialStateData, gems, coins, tickets, mp, booster_time, tp, lp, xp)
