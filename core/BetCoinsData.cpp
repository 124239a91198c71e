/*
 * Lists the BetCoinsData field that is exchanged with JSON.
 */
#include "core/BetCoinsData.h"

#include "platform/json.h"

BINGO_JSON_DEFINE(BetCoinsData, coin_bet)
