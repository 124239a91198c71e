// The player's crafted pieces: counts with the start bonus, levels, milestone states, the unlock chain,
// recording crafts, and the record across fetches and client reloads.
#include <limits>

#include "collections/CollectionsFixture.h"

namespace {

// Base for the tests below. In the comments here, C is the count with the start bonus: stored ids
// plus 6 for collection_1 and plus 3 for collection_2. The unlock chain goes by stored ids alone,
// so a test has to keep the two numbers apart.
class Progress : public CollectionsFixture {
  protected:
    // Puts a record in place the way a fetch does: the store's copy is replaced first, then the
    // same object goes to the manager, which adds entries for defined collections that the list
    // lacks. Call DefineCollections before it, or there is nothing to add entries from.
    void Hold(std::vector<CollectionsProgress> list) {
        store->collectionsProgressData = CollectionsProgressData{};
        store->collectionsProgressData.info.collections_progress = std::move(list);
        progress->UpdateProgressData(store->collectionsProgressData);
    }
    std::vector<int> PiecesOf(const std::string& id) const { return progress->GetCraftedPiecesByCollection(id); }
};

// With no stored ids the counts are the bare bonus, and the level is count / 3 + 1: 6 gives level
// 3, 3 gives level 2 and 0 gives level 1.
TEST_F(Progress, NewPlayerStartsWithTheBonusOfCollectionsOneAndTwo) {
    DefineCollections(3);
    // The backend answers a new player with an empty list: every defined collection gets its entry.
    Hold({});
    struct Case {
        const char* id;
        int crafted, level;
        bool playable, lobbyUnlocked;
    };
    // Two answers to "unlocked" are compared: the progress manager's and the data manager's.
    // Collection 2 is where they differ, so code must not swap one for the other.
    for (Case c : {Case{"collection_1", 6, 3, true, true}, Case{"collection_2", 3, 2, false, true},
                   Case{"collection_3", 0, 1, false, false}}) {
        EXPECT_EQ(progress->GetCraftedPiecesCount(c.id), c.crafted) << c.id;
        EXPECT_EQ(progress->GetCollectionLevel(c.id), c.level) << c.id;
        EXPECT_EQ(progress->IsCollectionUnlocked(c.id), c.playable) << c.id;
        EXPECT_EQ(data->IsCollectionUnlocked(c.id), c.lobbyUnlocked) << c.id;
    }
    ASSERT_EQ(store->collectionsProgressData.info.collections_progress.size(), 3u);
    EXPECT_EQ(store->collectionsProgressData.info.collections_progress[2].collection_id, "collection_3");
    EXPECT_TRUE(progress->IsMilestoneUnlocked(1, "collection_1", 3)) << "collection 1 can be crafted at once";
    EXPECT_FALSE(progress->IsMilestoneCrafted(1, "collection_1", 3));
    // Level 3 begins at count 6, so the bonus alone puts collection 1 before milestone 1 of that
    // level.
    EXPECT_EQ(progress->GetCurrentMilestone("collection_1", 3), 1);
    EXPECT_EQ(progress->GetFirstIncompleteCollectionIndex(), 1);
    // No entry holds 3 ids yet, so the last completed index is 0 and the next collection is 0 + 1.
    EXPECT_EQ(progress->GetLastCompletedCollectionIndex(), 0);
    EXPECT_EQ(progress->GetNextUnlockedCollectionId(), "collection_1");
    EXPECT_FALSE(progress->HasNewCollectionUnlocked()) << "collection 1 starts with its bonus";
}

// An entry passes the chain once it holds 3 stored ids. Collections 1 and 2 pass and collection 3
// stops the walk with 2, so the 3 ids of collection 4 do not count.
TEST_F(Progress, UnlockChainCountsStoredIdsAndStopsAtTheFirstShortEntry) {
    DefineCollections(5);
    Hold({Stored("collection_1", {7, 8, 9}), Stored("collection_2", {4, 5, 6}), Stored("collection_3", {1, 2}),
          Stored("collection_4", {1, 2, 3})});
    EXPECT_EQ(progress->lastUnlockedCollectionId, "collection_2");
    EXPECT_EQ(progress->GetLastCompletedCollectionIndex(), 2);
    EXPECT_EQ(progress->GetNextUnlockedCollectionIndex(), 3);
    EXPECT_EQ(progress->GetNextUnlockedCollectionId(), "collection_3");
    // Completion goes by the count with the bonus: 6 + 3 stored ids = 9.
    EXPECT_TRUE(progress->IsCollectionCompleted("collection_1"));
    EXPECT_EQ(progress->GetCraftedPiecesCount("collection_2"), 6);
    EXPECT_EQ(progress->GetCollectionLevel("collection_2"), 3);
    EXPECT_TRUE(progress->IsCollectionUnlocked("collection_3"));
    EXPECT_FALSE(progress->IsCollectionUnlocked("collection_4")) << "collection 3 holds fewer than 3 ids";
    EXPECT_FALSE(progress->IsCollectionUnlocked("collection_9")) << "not defined";
    // Stored ids, not C: collection 1 holds 3 of them.
    EXPECT_EQ(progress->GetFirstIncompleteCollectionIndex(), 1);
    // Milestone (2, 1) of collection 3 at C 2 is locked (level 1 not done); at C 3 unlocked, at C 4 crafted.
    EXPECT_FALSE(progress->IsMilestoneUnlocked(1, "collection_3", 2));
    // The third stored id lets collection 3 pass. Collection 4 already holds 3 ids, so the chain
    // then runs on to it without a craft there.
    progress->SetPieceCrafted("collection_3", 3);
    EXPECT_TRUE(progress->IsMilestoneUnlocked(1, "collection_3", 2));
    EXPECT_FALSE(progress->IsMilestoneCrafted(1, "collection_3", 2));
    progress->SetPieceCrafted("collection_3", 4);
    EXPECT_TRUE(progress->IsMilestoneCrafted(1, "collection_3", 2));
    EXPECT_EQ(progress->lastUnlockedCollectionId, "collection_4") << "the chain moves on with each craft";
}

TEST_F(Progress, EveryPlayableCollectionFullGivesTheLargestInt) {
    DefineCollections(2);
    // Nine stored ids are needed in both entries, since the search for an incomplete collection
    // ignores the bonus. The largest int stands for "none" and compares greater than any real
    // index.
    Hold({Stored("collection_1", {1, 2, 3, 4, 5, 6, 7, 8, 9}), Stored("collection_2", {1, 2, 3, 4, 5, 6, 7, 8, 9})});
    EXPECT_EQ(progress->GetFirstIncompleteCollectionIndex(), std::numeric_limits<int>::max());
    EXPECT_EQ(progress->GetNextUnlockedCollectionId(), "collection_2") << "the last defined collection";
}

TEST_F(Progress, CraftedMilestoneTakesTheLowestFreeIdWhenItsOwnIsStored) {
    DefineCollections(5);
    Hold({Stored("collection_5", {4})});
    std::vector<std::string> crafted;
    progress->SetOnPieceCraftedCallback([&](const std::string& id) { crafted.push_back(id); });
    const int savesBefore = settings.saves;
    // Level 2 milestone 1 is piece (2 - 1) * 3 + 1 = 4. That id is already stored, so the craft
    // goes in under the lowest free id, 1, and is not lost as a duplicate. The arguments are id,
    // level, milestone, while IsMilestoneUnlocked takes milestone, id, level.
    progress->SetMilestoneCrafted("collection_5", 2, 1);
    // The replacement id is appended, not sorted in. The record, the pending entry and the
    // analytics event all have to name this same id.
    EXPECT_EQ(PiecesOf("collection_5"), (std::vector<int>{4, 1}));
    ASSERT_EQ(store->updatePendingCraftedPiecesList.size(), 1u);
    EXPECT_EQ(store->updatePendingCraftedPiecesList[0].collection_id, "collection_5");
    EXPECT_EQ(store->updatePendingCraftedPiecesList[0].piece_index, 1);
    EXPECT_EQ(crafted, std::vector<std::string>{"collection_5"});
    EXPECT_TRUE(engine::Log::Contains("piece 4 added as 1 to crafted list! "));
    const auto events = EventsNamed("piece_crafted");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].parameters, (std::vector<engine::AnalyticsParameter>{
                                        engine::AnalyticsParameter::Text("collection_id", "collection_5"),
                                        engine::AnalyticsParameter::Integer("piece_id", 1)}));
    // The second step shows that the queued save is written once and not again on the next frame.
    engine.Step(0.016f);
    engine.Step(0.016f);
    EXPECT_EQ(settings.saves, savesBefore + 1);
}

TEST_F(Progress, CraftedPieceOnceOnlyAndIntoANewEntryWhenNeeded) {
    DefineCollections(3);
    Hold({Stored("collection_3", {2})});
    // A repeated id returns false and queues nothing, so the same piece is not sent twice.
    EXPECT_FALSE(progress->SetPieceCrafted("collection_3", 2));
    EXPECT_TRUE(store->updatePendingCraftedPiecesList.empty());
    // A record that lacks the collection gets its entry, so that the piece counts at once.
    store->collectionsProgressData.info.collections_progress.clear();
    EXPECT_TRUE(progress->SetPieceCrafted("collection_3", 5));
    EXPECT_EQ(PiecesOf("collection_3"), std::vector<int>{5});
    EXPECT_EQ(progress->GetCraftedPiecesCount("collection_3"), 1);
    EXPECT_EQ(store->updatePendingCraftedPiecesList.size(), 1u);
    EXPECT_FALSE(store->saveToStoredSettingsQueued) << "the caller saves";
}

// Pending pieces are laid over the fetched record: fetched {1} plus pending 2 gives {1, 2}.
// Without this, a fetch answered before the craft arrived would take the piece away from the
// player.
TEST_F(Progress, FetchKeepsThePiecesStillWaitingToBeSent) {
    DefineCollections(3);
    Hold({Stored("collection_1", {7, 8, 9}), Stored("collection_2", {4, 5, 6}), Stored("collection_3", {1})});
    progress->SetPieceCrafted("collection_3", 2);
    // The server's copy was taken before the craft reached it, and it knows of fewer collections.
    CollectionsProgressData fetched;
    fetched.info.collections_progress = {Stored("collection_3", {1}), Stored("collection_1", {7, 8, 9})};
    store->collectionsProgressData = fetched;
    progress->UpdateProgressData(store->collectionsProgressData);
    EXPECT_EQ(PiecesOf("collection_3"), (std::vector<int>{1, 2}));
    EXPECT_EQ(progress->GetCraftedPiecesCount("collection_2"), 3) << "an empty entry for the lacking collection";
    // The fetched copy did not contain piece 2, so its pending entry has to stay queued.
    EXPECT_EQ(store->updatePendingCraftedPiecesList.size(), 1u);
    // The chain is computed anew from the fetched order: collection 3 comes first and holds 2 ids.
    EXPECT_EQ(progress->lastUnlockedCollectionId, "collection_0");
}

TEST_F(Progress, ClientReloadBetweenTwoFetchesReadsTheNewStore) {
    DefineCollections(3);
    Hold({Stored("collection_1", {7, 8, 9}), Stored("collection_2", {4})});
    progress->SetPieceCrafted("collection_2", 5);
    // Writes pieces 4 and 5 to the stored settings, from which the next store reads them back
    // before any fetch.
    store->saveDataToStoredSettings();
    engine.Step(0.016f);

    // The reload destroys the store; the progress manager stays.
    store->object().Destroy();
    engine.Step(0.016f);
    // The fixture's pointer is replaced as well, because the old store is gone and must not be
    // used again.
    store = Add<MasterDataSaver>("MasterDataSaver");
    engine.Step(0.016f);
    store->MarkPlayerDataApplied();
    EXPECT_EQ(PiecesOf("collection_2"), (std::vector<int>{4, 5})) << "the new store's local copy";
    progress->SetPieceCrafted("collection_2", 7);

    CollectionsProgressData fetched;
    fetched.info.collections_progress = {Stored("collection_1", {7, 8, 9}), Stored("collection_2", {4, 5, 6})};
    store->collectionsProgressData = fetched;
    progress->UpdateProgressData(store->collectionsProgressData);
    // Piece 5 is in both the local and the fetched record and is kept once. Piece 7 is known only
    // on this side and is appended.
    EXPECT_EQ(PiecesOf("collection_2"), (std::vector<int>{4, 5, 6, 7}));
    EXPECT_EQ(progress->lastUnlockedCollectionId, "collection_2");
    EXPECT_TRUE(progress->IsCollectionUnlocked("collection_3"));
}

TEST_F(Progress, PendingCraftingNodesNeedAnUnlockedMilestoneAndItsMaterials) {
    DefineCollections(3);
    auto* materials = Add<CraftingMaterialsManager>("CraftingMaterialsManager");
    engine.Step(0.016f);
    // One cost row: difficulty 1 takes 3 common, 2 uncommon, 1 rare, no legendary and 1 unique
    // material of the collection concerned.
    materials->piecesDifficultyData.difficulty = {{1, "easy", 3, 2, 1, 0, 1}};
    Hold({});
    // Collection 1 has an unlocked milestone from the start, so it is the missing materials that
    // make this false.
    EXPECT_FALSE(progress->HasPendingCraftingNodes());
    store->materialsData.info.material_common = 3;
    store->materialsData.info.material_uncommon = 2;
    store->materialsData.info.material_rare = 1;
    store->materialsData.info.material_unique_collection_1 = 1;
    EXPECT_TRUE(progress->HasPendingCraftingNodes()) << "milestone (3, 1) of collection 1";
    // Collection 1 complete, collection 2 playable but the materials are collection 1's unique kind.
    Hold({Stored("collection_1", {7, 8, 9})});
    EXPECT_FALSE(progress->HasPendingCraftingNodes());
    // The check consumes nothing, so the common, uncommon and rare amounts set above are still
    // held, and one unique material of collection 2 completes the cost.
    store->materialsData.info.material_unique_collection_2 = 1;
    EXPECT_TRUE(progress->HasPendingCraftingNodes());
}

}  // namespace
