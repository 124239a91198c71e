// Collection pictures for a background download.
#pragma once

#include <string>
#include <vector>

#include "platform/json.h"

struct CollectionAssetsData {
    struct CollectionAsset {
        int collection_id = 0;
        std::string card_asset_url;
    };
    std::vector<CollectionAsset> collection_assets;
};
BINGO_JSON_RECORD(CollectionAssetsData::CollectionAsset, collection_id, card_asset_url)
BINGO_JSON_RECORD(CollectionAssetsData, collection_assets)
