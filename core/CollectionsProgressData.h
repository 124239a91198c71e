// The player's crafted pieces as the backend keeps them (reply of "player_collections_fetch"; its
// `info` is also the stored "collectionsData"), and the crafted pieces still to be sent.
#pragma once

#include <string>
#include <vector>

#include "platform/json_fwd.h"

struct CraftedPiecesIndex {
    int piece_id = 0;
    std::string craft_date;
};
BINGO_JSON_DECLARE(CraftedPiecesIndex)

struct CollectionsProgress {
    std::string collection_id;
    std::vector<CraftedPiecesIndex> crafted_pieces_index;

    // The crafted piece indices, in list order.
    std::vector<int> ToIndexList() const;
};
BINGO_JSON_DECLARE(CollectionsProgress)

struct CollectionsProgressInfo {
    int completedCollections = 0;
    std::vector<CollectionsProgress> collections_progress;
    std::string modified;
};
BINGO_JSON_DECLARE(CollectionsProgressInfo)

struct CollectionsProgressData {
    int status = 0;
    std::string message;
    CollectionsProgressInfo info;
};
BINGO_JSON_DECLARE(CollectionsProgressData)

struct CollectionCraftedPiecesData {
    std::vector<int> craftedPiecesIndex;
};
BINGO_JSON_DECLARE(CollectionCraftedPiecesData)

struct UpdatePendingCraftedPieces {
    std::string collection_id;
    int piece_index = 0;
};
BINGO_JSON_DECLARE(UpdatePendingCraftedPieces)
