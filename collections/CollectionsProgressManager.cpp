/*
 * Keeps the record of crafted pieces per collection and derives from it the counts, levels,
 * milestone states and the chain of unlocked collections. The record lives in MasterDataSaver,
 * with a local one standing in when there is no store. Counts are worked out at each call, but
 * lastUnlockedCollectionId is cached and has to be refreshed after the record changes. New pieces
 * pass through RecordCraftedPiece, which also queues them for the sync; a fetched record replaces
 * the old one and is then reconciled with that queue.
 */
#include "collections/CollectionsProgressManager.h"

#include <algorithm>
#include <limits>

#include "collections/CollectionsDataManager.h"
#include "collections/CraftingMaterialsManager.h"
#include "core/AnalyticsManager.h"
#include "core/EventStringConstants.h"
#include "core/GlobalVars.h"
#include "core/MasterDataSaver.h"

namespace {

// Pieces that count as crafted without being stored. They make collection 1 start at level 3 and
// collection 2 at level 2.
int StartBonus(const std::string& collectionId) {
    switch (CollectionsDataManager::GetCollectionIndex(collectionId)) {
        case 1: return 6;
        case 2: return 3;
        default: return 0;
    }
}

bool Contains(const CollectionsProgress& entry, int pieceId) {
    return std::any_of(entry.crafted_pieces_index.begin(), entry.crafted_pieces_index.end(),
                       [pieceId](const CraftedPiecesIndex& c) { return c.piece_id == pieceId; });
}

// The piece number of milestone (L, m) less one: the milestone is crafted when C is above it.
int MilestoneThreshold(int collectionLevel, int milestoneIndex) { return 3 * collectionLevel + milestoneIndex - 4; }

}  // namespace

// Without a store the local record answers, so callers always get a valid reference.
const CollectionsProgressData& CollectionsProgressManager::ProgressData() const {
    const MasterDataSaver* store = MasterDataSaver::Instance();
    return store ? store->collectionsProgressData : noStoreRecord_;
}

// Must choose the same record as ProgressData. Pieces written to the local one are not copied here
// into a store that appears later.
CollectionsProgressData* CollectionsProgressManager::MutableProgressData() {
    MasterDataSaver* store = MasterDataSaver::Instance();
    return store ? &store->collectionsProgressData : &noStoreRecord_;
}

const CollectionsProgress* CollectionsProgressManager::EntryOf(const std::string& collectionId) const {
    for (const CollectionsProgress& p : ProgressData().info.collections_progress)
        if (p.collection_id == collectionId) return &p;
    return nullptr;
}

CollectionsProgress& CollectionsProgressManager::EnsureEntry(const std::string& collectionId) {
    auto& list = MutableProgressData()->info.collections_progress;
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const CollectionsProgress& p) { return p.collection_id == collectionId; });
    if (it != list.end()) return *it;
    // Adding an entry can move the whole list, so references and pointers to other entries must
    // not be kept across this call.
    list.push_back(CollectionsProgress{collectionId, {}});
    return list.back();
}

void CollectionsProgressManager::AddMissingDefinedEntries() {
    // A new player's record is empty: without an entry collection 1 would count no start bonus and
    // could never be crafted.
    const CollectionsDataManager* data = CollectionsDataManager::Instance();
    if (!data) return;
    // Missing entries go to the end in definition order, and existing ones stay where they are.
    // The order matters, because the unlock chain is read from the record front to back.
    for (const CollectionData& definition : data->GetCollectionsData()) EnsureEntry(definition.collection_id);
}

int CollectionsProgressManager::GetCraftedPiecesCount(const std::string& collectionId) const {
    const CollectionsProgress* entry = EntryOf(collectionId);
    // Without an entry even the start bonus is not counted: collection 1 gives 0 here, but 6 as
    // soon as it has an empty entry.
    if (!entry) return 0;
    const auto stored = static_cast<long long>(entry->crafted_pieces_index.size());
    // Two stored pieces in collection 2 give 2 + 3 = 5. The cap holds the count at the full number
    // even if more pieces are stored.
    return static_cast<int>(std::min<long long>(PIECES_PER_COLLECTION, stored + StartBonus(collectionId)));
}

std::vector<int> CollectionsProgressManager::GetCraftedPiecesByCollection(const std::string& collectionId) const {
    const CollectionsProgress* entry = EntryOf(collectionId);
    // Stored piece ids only; the start bonus has no ids and does not appear.
    return entry ? entry->ToIndexList() : std::vector<int>{};
}

int CollectionsProgressManager::GetCollectionLevel(const std::string& collectionId) const {
    const int crafted = GetCraftedPiecesCount(collectionId);
    // Three pieces make a level: 0 to 2 is level 1, 3 to 5 level 2, from 6 on level 3. The bonuses
    // let collection 1 skip to level 3 and collection 2 to level 2.
    switch (CollectionsDataManager::GetCollectionIndex(collectionId)) {
        case 1: return 3;
        case 2: return crafted > 5 ? 3 : 2;
        default: return crafted < 3 ? 1 : crafted <= 5 ? 2 : 3;
    }
}

bool CollectionsProgressManager::IsMilestoneUnlocked(int milestoneIndex, const std::string& collectionId,
                                                     int collectionLevel) const {
    // The next milestone to craft counts as unlocked too. Milestone (2, 1) has threshold 3: three
    // crafted pieces unlock it, and it is crafted from the fourth on.
    return IsCollectionUnlocked(collectionId) &&
           GetCraftedPiecesCount(collectionId) >= MilestoneThreshold(collectionLevel, milestoneIndex);
}

bool CollectionsProgressManager::IsMilestoneCrafted(int milestoneIndex, const std::string& collectionId,
                                                    int collectionLevel) const {
    // Decided by the number of pieces, not by their ids, and without asking whether the collection
    // is unlocked.
    return MilestoneThreshold(collectionLevel, milestoneIndex) < GetCraftedPiecesCount(collectionId);
}

int CollectionsProgressManager::GetCurrentMilestone(const std::string& collectionId, int collectionLevel) const {
    // Thresholds rise with the milestone, so the first hit from the top is the furthest one. The
    // result is 1 even when nothing is unlocked.
    if (IsMilestoneUnlocked(3, collectionId, collectionLevel)) return 3;
    if (IsMilestoneUnlocked(2, collectionId, collectionLevel)) return 2;
    return 1;
}

bool CollectionsProgressManager::IsCollectionCompleted(const std::string& collectionId) const {
    return GetCraftedPiecesCount(collectionId) == PIECES_PER_COLLECTION;
}

// Read from the record as it came; crafting a piece here does not change it.
int CollectionsProgressManager::GetCompletedCollections() const { return ProgressData().info.completedCollections; }

bool CollectionsProgressManager::IsCollectionUnlocked(const std::string& collectionId) const {
    const CollectionsDataManager* data = CollectionsDataManager::Instance();
    const CollectionData* definition = data ? data->GetCollectionData(collectionId) : nullptr;
    if (!definition) return false;
    const int number = CollectionsDataManager::GetCollectionIndex(definition->collection_id);
    // With the chain at collection 3, numbers 1 to 4 pass. This is stricter than the data
    // manager's test of the same name, which also accepts a collection with crafted pieces.
    return number >= 1 && number <= GetLastCompletedCollectionIndex() + 1;
}

int CollectionsProgressManager::GetLastCompletedCollectionIndex() const {
    // An id without a number gives -1, which becomes 0, so that collection 1 is next.
    return std::max(0, CollectionsDataManager::GetCollectionIndex(lastUnlockedCollectionId));
}

int CollectionsProgressManager::GetNextUnlockedCollectionIndex() const { return GetLastCompletedCollectionIndex() + 1; }

std::string CollectionsProgressManager::GetNextUnlockedCollectionId() const {
    const int last = GetLastCompletedCollectionIndex();
    const CollectionsDataManager* data = CollectionsDataManager::Instance();
    const int defined = data ? data->GetCollectionsCount() : 0;
    // Past the last definition the id stays on the last collection: with 25 defined and the chain
    // at 25 it is "collection_25", not 26.
    return "collection_" + std::to_string(defined < last + 1 ? last : last + 1);
}

int CollectionsProgressManager::GetFirstIncompleteCollectionIndex() const {
    const CollectionsDataManager* data = CollectionsDataManager::Instance();
    for (const CollectionsProgress& p : ProgressData().info.collections_progress) {
        if (!data || !data->IsCollectionUnlocked(p.collection_id)) continue;
        if (p.crafted_pieces_index.size() <= PIECES_PER_COLLECTION - 1)
            return CollectionsDataManager::GetCollectionIndex(p.collection_id);
    }
    // Returned when no entry qualifies, so callers must not use the result as a collection number
    // unchecked.
    return std::numeric_limits<int>::max();
}

bool CollectionsProgressManager::HasPendingCraftingNodes() const {
    const CollectionsDataManager* data = CollectionsDataManager::Instance();
    const CraftingMaterialsManager* materials = CraftingMaterialsManager::Instance();
    for (const CollectionsProgress& p : ProgressData().info.collections_progress) {
        const std::string& id = p.collection_id;
        // The first locked entry ends the search, so later entries are not looked at.
        if (!data || !data->IsCollectionUnlocked(id)) return false;
        const int crafted = GetCraftedPiecesCount(id);
        if (crafted == PIECES_PER_COLLECTION) continue;
        for (int level = GetCollectionLevel(id); level <= 3; ++level) {
            for (int m = 1; m <= 3 && IsMilestoneUnlocked(m, id, level); ++m) {
                // Unlocked but not yet crafted leaves one candidate, the milestone whose threshold
                // equals the count. With 4 pieces that is (2, 2): (2, 1) is already crafted and
                // (2, 3) is still locked.
                if (MilestoneThreshold(level, m) >= crafted && materials &&
                    materials->HasEnoughMaterialsForMilestone(id, level, m))
                    return true;
            }
        }
    }
    return false;
}

bool CollectionsProgressManager::HasNewCollectionUnlocked() const {
    const std::string next = GetNextUnlockedCollectionId();
    return EntryOf(next) && GetCraftedPiecesCount(next) == 0;
}

void CollectionsProgressManager::UpdateLastUnlockedCollectionId() {
    for (const CollectionsProgress& p : ProgressData().info.collections_progress) {
        // Counts stored pieces without the bonus and stops at the first gap: stored counts of 3,
        // 4, 2, 5 give the second entry. If the first entry falls short, the old value stays.
        if (p.crafted_pieces_index.size() < 3) break;
        lastUnlockedCollectionId = p.collection_id;
    }
}

void CollectionsProgressManager::ReconcileWithStore() {
    // What the fetch did not have yet is still queued: the record keeps it until the sync has sent it.
    if (const MasterDataSaver* store = MasterDataSaver::Instance()) {
        const std::vector<UpdatePendingCraftedPieces> pending = store->updatePendingCraftedPiecesList;
        for (const UpdatePendingCraftedPieces& piece : pending) {
            CollectionsProgress& entry = EnsureEntry(piece.collection_id);
            if (!Contains(entry, piece.piece_index))
                entry.crafted_pieces_index.push_back(CraftedPiecesIndex{piece.piece_index, {}});
        }
    }
    AddMissingDefinedEntries();
    // Reset first, because the update below only moves the value when an entry qualifies; a
    // shorter fetched record would otherwise keep the old chain.
    lastUnlockedCollectionId = NO_COLLECTION_ID;
    UpdateLastUnlockedCollectionId();
}

void CollectionsProgressManager::Start() { ReconcileWithStore(); }

void CollectionsProgressManager::UpdateProgressData(const CollectionsProgressData& fetched) {
    CollectionsProgressData* record = MutableProgressData();
    // The caller may pass the live record itself, which then needs no copy.
    if (record != &fetched) *record = fetched;
    ReconcileWithStore();
}

void CollectionsProgressManager::RecordCraftedPiece(const std::string& collectionId, int pieceId, bool milestone) {
    // A collection the record has no entry for gets one, so the piece counts at once.
    CollectionsProgress& entry = EnsureEntry(collectionId);
    // Milestones are judged by count, so a taken id is swapped for the lowest free one: with 1, 2
    // and 4 stored, piece 4 is saved as 3. If no id is free, the original is added again.
    if (milestone && Contains(entry, pieceId)) {
        for (int free = 1; free <= PIECES_PER_COLLECTION; ++free) {
            if (Contains(entry, free)) continue;
            GlobalVars::ShowLog("piece " + std::to_string(pieceId) + " added as " + std::to_string(free) +
                                " to crafted list! ");
            pieceId = free;
            break;
        }
    }
    if (milestone) GlobalVars::ShowLog("piece added to crafted list! ");
    entry.crafted_pieces_index.push_back(CraftedPiecesIndex{pieceId, {}});
    AnalyticsManager::RegisterCustomEvent(
        EventStringConstants::Event_PieceCrafted,
        {engine::AnalyticsParameter::Text(EventStringConstants::Param_CollectionId, collectionId),
         engine::AnalyticsParameter::Integer(EventStringConstants::Param_PieceId, pieceId)});
    // The queue gets the id actually stored, after any swap, so merging it into a later fetch
    // finds the same piece.
    if (MasterDataSaver* store = MasterDataSaver::Instance())
        store->updatePendingCraftedPiecesList.push_back(UpdatePendingCraftedPieces{collectionId, pieceId});
    // Runs before the chain is refreshed: a listener sees the new piece count, but not yet a
    // collection this piece unlocks.
    if (pieceCraftedCallback) pieceCraftedCallback(collectionId);
    UpdateLastUnlockedCollectionId();
}

void CollectionsProgressManager::SetMilestoneCrafted(const std::string& collectionId, int collectionLevel,
                                                     int milestoneIndex) {
    // Milestone (2, 1) is piece 6 + 1 - 3 = 4. Whether it is unlocked or paid for is not checked
    // here.
    RecordCraftedPiece(collectionId, 3 * collectionLevel + milestoneIndex - 3, true);
    if (MasterDataSaver* store = MasterDataSaver::Instance()) store->saveDataToStoredSettings();
}

bool CollectionsProgressManager::SetPieceCrafted(const std::string& collectionId, int pieceIndex) {
    // A piece already stored changes nothing and reports false. Unlike SetMilestoneCrafted, this
    // method does not save the settings itself.
    if (const CollectionsProgress* entry = EntryOf(collectionId); entry && Contains(*entry, pieceIndex)) return false;
    RecordCraftedPiece(collectionId, pieceIndex, false);
    return true;
}
