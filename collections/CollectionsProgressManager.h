// The player's crafted pieces per collection and what the meta-game reads from them: the crafted count
// with the start bonus of collections 1 and 2, levels, milestone states, completion and the unlock
// chain. It records crafted milestones and pieces and queues each for the backend sync.
//
// The manager survives a client reload, the player data store does not: it keeps nothing of the
// store's record and always works on the current store's `collectionsProgressData` (an empty record
// while there is no store).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/BaseManager.h"
#include "core/CollectionsProgressData.h"

class CollectionsProgressManager : public BaseManager<CollectionsProgressManager> {
  public:
    static constexpr int PIECES_PER_COLLECTION = 9;
    static constexpr const char* NO_COLLECTION_ID = "collection_0";

    std::function<void(const std::string&)> pieceCraftedCallback;
    // The last collection of the unlock chain.
    std::string lastUnlockedCollectionId = NO_COLLECTION_ID;

    // The record the manager works on: the current store's, or an empty one without a store.
    const CollectionsProgressData& ProgressData() const;

    // Queries
    // C: stored ids plus the start bonus (6 for collection 1, 3 for collection 2), at most 9; 0 for a
    // collection the record has no entry for.
    int GetCraftedPiecesCount(const std::string& collectionId) const;
    std::vector<int> GetCraftedPiecesByCollection(const std::string& collectionId) const;
    // 1 bronze, 2 silver, 3 gold.
    int GetCollectionLevel(const std::string& collectionId) const;
    bool IsMilestoneUnlocked(int milestoneIndex, const std::string& collectionId, int collectionLevel) const;
    bool IsMilestoneCrafted(int milestoneIndex, const std::string& collectionId, int collectionLevel) const;
    int GetCurrentMilestone(const std::string& collectionId, int collectionLevel) const;
    bool IsCollectionCompleted(const std::string& collectionId) const;
    int GetCompletedCollections() const;
    // A defined collection numbered at most one past the unlock chain; false for an undefined id.
    bool IsCollectionUnlocked(const std::string& collectionId) const;
    int GetLastCompletedCollectionIndex() const;
    int GetNextUnlockedCollectionIndex() const;
    std::string GetNextUnlockedCollectionId() const;
    // The number of the first entry the lobby may play holding at most 8 stored ids; the largest int
    // when there is none.
    int GetFirstIncompleteCollectionIndex() const;
    // Whether some playable collection has an uncrafted, unlocked milestone the materials cover.
    bool HasPendingCraftingNodes() const;
    bool HasNewCollectionUnlocked() const;

    // Changes
    // The fetched record is the store's: the pieces still waiting to be sent are added back where it
    // lacks them, and the unlock chain is computed anew.
    void UpdateProgressData(const CollectionsProgressData& fetched);
    // Records milestone m of level L (stored as its piece number, or the lowest free id when that is
    // stored already), queues it and asks for a save.
    void SetMilestoneCrafted(const std::string& collectionId, int collectionLevel, int milestoneIndex);
    // Records a piece by its index and queues it; the caller saves. False, and nothing changes, when
    // the index is stored already.
    bool SetPieceCrafted(const std::string& collectionId, int pieceIndex);
    void SetOnPieceCraftedCallback(std::function<void(const std::string&)> callback) {
        pieceCraftedCallback = std::move(callback);
    }
    // Moves the unlock chain forward over the entries with at least 3 stored ids.
    void UpdateLastUnlockedCollectionId();

    // The first login's fetch runs before the manager is switched on: it takes the store's record then.
    void Start() override;

  private:
    CollectionsProgressData* MutableProgressData();
    const CollectionsProgress* EntryOf(const std::string& collectionId) const;
    // The collection's entry, appended when the record has none.
    CollectionsProgress& EnsureEntry(const std::string& collectionId);
    // An empty entry for every defined collection the record lacks, in definition order.
    void AddMissingDefinedEntries();
    // Adds back the queued pieces the record lacks and computes the chain from the start.
    void ReconcileWithStore();
    void RecordCraftedPiece(const std::string& collectionId, int pieceId, bool milestone);

    CollectionsProgressData noStoreRecord_;
};
