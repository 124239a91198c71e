#include "core/CollectionsProgressData.h"

std::vector<int> CollectionsProgress::ToIndexList() const {
    std::vector<int> indices;
    indices.reserve(crafted_pieces_index.size());
    for (const auto& piece : crafted_pieces_index) indices.push_back(piece.piece_id);
    return indices;
}
