#include "collections/CollectionsProgressManager.h"

#include <algorithm>
#include <limits>

#include "collections/CollectionsDataManager.h"
#include "core/MasterDataSaver.h"

void CollectionsProgressManager::UpdateProgressData(const CollectionsProgressData& progress) {
    for (const CollectionsProgress& fetched : progress.info.collections_progress) ProgressOf(fetched.collection_id) = fetched;
    RecomputeLastUnlocked();
}

CollectionsProgress& CollectionsProgressManager::ProgressOf(const std::string& collectionId) {
    auto it = std::find_if(collectionsProgress.begin(), collectionsProgress.end(),
                           [&](const CollectionsProgress& p) { return p.collection_id == collectionId; });
    if (it != collectionsProgress.end()) return *it;
    collectionsProgress.push_back(CollectionsProgress{collectionId, {}});
    return collectionsProgress.back();
}

int CollectionsProgressManager::GetCraftedPiecesCount(const std::string& collectionId) const {
    for (const auto& p : collectionsProgress)
        if (p.collection_id == collectionId) return static_cast<int>(p.crafted_pieces_index.size());
    return 0;
}

bool CollectionsProgressManager::IsCollectionCompleted(const std::string& collectionId) const {
    return GetCraftedPiecesCount(collectionId) >= PIECES_PER_COLLECTION;
}

void CollectionsProgressManager::RecomputeLastUnlocked() {
    int index = 1;
    while (IsCollectionCompleted("collection_" + std::to_string(index))) ++index;
    lastUnlockedCollectionIndex = index;
}

int CollectionsProgressManager::GetFirstIncompleteCollectionIndex() const {
    for (const auto& p : collectionsProgress) {
        const int index = CollectionsDataManager::GetCollectionIndex(p.collection_id);
        if (index < 1 || index > lastUnlockedCollectionIndex) continue;
        if (static_cast<int>(p.crafted_pieces_index.size()) <= PIECES_PER_COLLECTION - 1) return index;
    }
    return std::numeric_limits<int>::max();
}

namespace {

void AddPiece(std::vector<CollectionsProgress>& list, const std::string& collectionId, int pieceIndex) {
    auto it = std::find_if(list.begin(), list.end(), [&](const CollectionsProgress& p) { return p.collection_id == collectionId; });
    if (it == list.end()) it = list.insert(list.end(), CollectionsProgress{collectionId, {}});
    const bool known = std::any_of(it->crafted_pieces_index.begin(), it->crafted_pieces_index.end(),
                                   [&](const CraftedPiecesIndex& c) { return c.piece_id == pieceIndex; });
    if (!known) it->crafted_pieces_index.push_back(CraftedPiecesIndex{pieceIndex, {}});
}

}  // namespace

void CollectionsProgressManager::SetPieceCrafted(const std::string& collectionId, int pieceIndex) {
    AddPiece(collectionsProgress, collectionId, pieceIndex);
    RecomputeLastUnlocked();
    if (MasterDataSaver* store = MasterDataSaver::Instance()) {
        // Only this collection's entry of the record changes: the rest of it stays the store's.
        AddPiece(store->collectionsProgressData.info.collections_progress, collectionId, pieceIndex);
        store->updatePendingCraftedPiecesList.push_back(UpdatePendingCraftedPieces{collectionId, pieceIndex});
    }
}

void CollectionsProgressManager::SetMilestoneCrafted(const std::string& collectionId, int /*collectionLevel*/,
                                                     int milestoneIndex) {
    MasterDataSaver* store = MasterDataSaver::Instance();
    if (!store) return;
    store->updatePendingCraftedPiecesList.push_back(UpdatePendingCraftedPieces{collectionId, milestoneIndex});
    store->saveDataToStoredSettings();
}
