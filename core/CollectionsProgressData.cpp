/*
 * Flattens crafted-piece records to their ids and lists the JSON fields of the progress records.
 */
#include "core/CollectionsProgressData.h"

#include "platform/json.h"

std::vector<int> CollectionsProgress::ToIndexList() const {
    std::vector<int> indices;
    indices.reserve(crafted_pieces_index.size());
    // Craft dates are dropped and duplicates kept, so position i here matches position i in the
    // source list.
    for (const auto& piece : crafted_pieces_index) indices.push_back(piece.piece_id);
    return indices;
}

BINGO_JSON_DEFINE(CraftedPiecesIndex, piece_id, craft_date)
BINGO_JSON_DEFINE(CollectionsProgress, collection_id, crafted_pieces_index)
BINGO_JSON_DEFINE(CollectionsProgressInfo, completedCollections, collections_progress, modified)
BINGO_JSON_DEFINE(CollectionsProgressData, status, message, info)
BINGO_JSON_DEFINE(CollectionCraftedPiecesData, craftedPiecesIndex)
BINGO_JSON_DEFINE(UpdatePendingCraftedPieces, collection_id, piece_index)
