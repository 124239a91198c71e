/*
 * Names the fields of the picture list and its entries for JSON conversion.
 */
#include "core/CollectionAssetsData.h"

#include "platform/json.h"

BINGO_JSON_DEFINE(CollectionAssetsData::CollectionAsset, collection_id, card_asset_url)
BINGO_JSON_DEFINE(CollectionAssetsData, collection_assets)
