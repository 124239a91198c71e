/*
 * Maps the power-up cost table to JSON, innermost record first.
 */
#include "core/PowerUpCostsData.h"

#include "platform/json.h"

BINGO_JSON_DEFINE(PowerUpCostsData::Cards, card_1, card_2, card_3, card_4)
BINGO_JSON_DEFINE(PowerUpCostsData::Cost, tier, cards)
BINGO_JSON_DEFINE(PowerUpCostsData, costs)
