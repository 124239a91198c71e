// The player's crafted pieces per collection and the collection unlock chain. Survives a client reload.
#pragma once

#include <string>
#include <vector>

#include "core/BaseManager.h"
#include "core/CollectionsProgressData.h"

class CollectionsProgressManager : public BaseManager<CollectionsProgressManager> {
public:
    static constexpr int PIECES_PER_COLLECTION = 9;

    std::vector<CollectionsProgress> collectionsProgress;
    // Collections 1 to this number are unlocked: each completed collection unlocks the next.
    int lastUnlockedCollectionIndex = 1;

    // The fetched progress becomes the current state (collections matched by `collection_id`).
    void UpdateProgressData(const CollectionsProgressData& progress);
    // Each queues one crafted piece for the sync; the milestone also asks for a local save.
    void SetPieceCrafted(const std::string& collectionId, int pieceIndex);
    void SetMilestoneCrafted(const std::string& collectionId, int collectionLevel, int milestoneIndex);
    // The number of the first unlocked collection in the progress list with at most 8 crafted pieces;
    // the largest int when there is none.
    int GetFirstIncompleteCollectionIndex() const;
    bool IsCollectionCompleted(const std::string& collectionId) const;
    int GetCraftedPiecesCount(const std::string& collectionId) const;

private:
    void RecomputeLastUnlocked();
    CollectionsProgress& ProgressOf(const std::string& collectionId);
};
