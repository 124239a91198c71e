// Collection pictures for a background download.
#pragma once

#include <string>
#include <vector>

#include "platform/json_fwd.h"

// The list keeps its order, and nothing here stops two entries from sharing a collection_id or one
// having an empty URL.
struct CollectionAssetsData {
    struct CollectionAsset {
        int collection_id = 0;
        std::string card_asset_url;
    };
    std::vector<CollectionAsset> collection_assets;
};
BINGO_JSON_DECLARE(CollectionAssetsData::CollectionAsset)
BINGO_JSON_DECLARE(CollectionAssetsData)
