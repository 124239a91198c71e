/*
 * Lists the fields that JSON conversion handles for each record, from the nested reward up to the
 * whole list.
 */
#include "core/CollectionsData.h"

#include "platform/json.h"

BINGO_JSON_DEFINE(CollectionsData::CraftingReward, type, amount)
BINGO_JSON_DEFINE(CollectionsData::Piece, id, difficulty_Id, locked, prize)
BINGO_JSON_DEFINE(CollectionsData::Collection, collection_id, name_us, xp_level, piece, prize, background_color)
BINGO_JSON_DEFINE(CollectionsData, collections)
