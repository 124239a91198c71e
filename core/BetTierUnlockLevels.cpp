/*
 * Lists the BetTierUnlockLevels fields that are exchanged with JSON.
 */
#include "core/BetTierUnlockLevels.h"

#include "platform/json.h"

BINGO_JSON_DEFINE(BetTierUnlockLevels, tier_1, tier_2, tier_3, tier_4, tier_5, tier_6)
