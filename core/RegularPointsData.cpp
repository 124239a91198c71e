/*
 * Maps the rows of points per bet to JSON.
 */
#include "core/RegularPointsData.h"

#include "platform/json.h"

BINGO_JSON_DEFINE(BetPoints, regular_points_Id, bet_event, base, daubbing, bingo)
BINGO_JSON_DEFINE(RegularPointsData, regular_points)
