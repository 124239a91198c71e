/*
 * Maps the player's counts and the reply that wraps them to JSON.
 */
#include "core/ScoreFetchData.h"

#include "platform/json.h"

BINGO_JSON_DEFINE(ScoreFetch, playerID, nGems, nCoins, nBingoTickets, nKeys, singleDaub, doubleDaub, instantBingo,
                  coinBoost, treasureChest, modified)
BINGO_JSON_DEFINE(ScoreFetchData, status, message, info)
