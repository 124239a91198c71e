/*
 * Maps the pairs of collection and power-up ids to JSON.
 */
#include "core/PreviousPowerupsUnlockData.h"

#include "platform/json.h"

BINGO_JSON_DEFINE(PreviousPowerupsUnlockData::CollectionPowerUp, collection_id, powerup_id)
BINGO_JSON_DEFINE(PreviousPowerupsUnlockData, powerups_by_collections)
