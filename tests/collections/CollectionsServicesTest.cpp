/*
 * Checks the services behind chests and collections: the daily chest limit, the panel's text and
 * fill, lookups in the collection catalogue, the player's progress and the list of materials
 * waiting to be sent. Tests that need player data run on StoreFixture, where a manager is added
 * and its effects are read back from the shared store. Changes go into the store and into flags or
 * lists that mark what still has to be submitted, and an engine step carries a saved count on to
 * the stored settings. The panel and catalogue tests work on plain objects without an engine.
 */
#include <limits>

#include "collections/ChestsCollectedManager.h"
#include "round/ChestsCollectedPanelScript.h"
#include "collections/CollectionsDataManager.h"
#include "collections/CollectionsProgressManager.h"
#include "collections/CraftingMaterialsManager.h"
#include "core/StoreFixture.h"

using namespace std::chrono;

// Builds a UTC time point, so that the expected times do not depend on the time zone of the
// machine.
static sys_seconds At(int y, unsigned mo, unsigned d, int h, int mi, int se) {
    return sys_days{year{y} / mo / d} + hours{h} + minutes{mi} + seconds{se};
}

namespace {

class ChestLimit : public StoreFixture {
protected:
    ChestsCollectedManager* chests = nullptr;
    void SetUp() override {
        // The base set-up has to come first, since Add and the store belong to StoreFixture.
        StoreFixture::SetUp();
        chests = Add<ChestsCollectedManager>("chests");
        // The clock is replaced before Configure, so that a reset in a test gives a time known in
        // advance.
        chests->serverTime = [] { return At(2026, 3, 4, 5, 6, 7); };
        // The limit is 3. The time given lies 21 h 6 min 7 s before the server clock, less than
        // the 1440 minutes of a whole cycle.
        chests->Configure(3, At(2026, 3, 3, 8, 0, 0));
    }
};

TEST_F(ChestLimit, CountAgainstTheDailyLimit) {
    struct Case {
        int collected;
        bool canCollect;
        int shown;
    };
    // Collecting is allowed below the limit, so 3 is the first count refused. A stored count can
    // exceed the limit: 5 is shown as 3.
    for (Case c : {Case{0, true, 0}, Case{2, true, 2}, Case{3, false, 3}, Case{5, false, 3}}) {
        store->chestsCollectedCount = c.collected;
        EXPECT_EQ(chests->CanCollectChests(), c.canCollect) << c.collected;
        EXPECT_EQ(chests->GetCollectedChestCount(), c.shown) << c.collected;
    }
}

TEST_F(ChestLimit, OpenedChestsAreCountedSavedAndPending) {
    EXPECT_TRUE(chests->isReady);
    // Pending from the set-up alone: this test has opened no chest and run no reset so far.
    EXPECT_TRUE(chests->chestTimeResetSubmitPending);
    chests->SetOpenedChests(2);
    EXPECT_EQ(store->chestsCollectedCount, 2);
    EXPECT_TRUE(chests->chestCountSubmitPending);
    // The store holds the count at once, and this step brings it into the settings.
    engine.Step(0.016f);
    EXPECT_EQ(settings.GetInt("chestsCollectedCount"), 2);
}

TEST_F(ChestLimit, ResetStartsANewCycleAtServerTime) {
    int resets = 0;
    chests->onLimitResetCallback = [&] { ++resets; };
    store->chestsCollectedCount = 3;
    // Cleared by hand, so that the true value below can only come from the reset.
    chests->chestCountSubmitPending = false;
    chests->ResetChestLimit();
    EXPECT_EQ(store->chestsCollectedCount, 0);
    EXPECT_TRUE(chests->chestCountSubmitPending);
    // The new cycle begins at the moment of the reset, not at the 08:00 passed to Configure, which
    // leaves a full day of 1440 minutes. The manager and the store must hold the same time text.
    EXPECT_EQ(chests->GetCycleStartTimeString(), "2026-03-04 05:06:07");
    EXPECT_EQ(store->chestTreasuresLastResetTime, "2026-03-04 05:06:07");
    EXPECT_EQ(chests->GetTimeUntilReset(), minutes(1440));
    EXPECT_EQ(resets, 1);
    EXPECT_TRUE(store->saveToStoredSettingsQueued);
}

TEST(ChestsCollectedPanelScript, TextAndFill) {
    ChestsCollectedPanelScript panel;
    panel.Init(2, 8);
    EXPECT_EQ(panel.counterText, "2/8");
    EXPECT_FLOAT_EQ(panel.fillAmount, 0.25f);
    // A total of 0 is shown as it is, but the fill becomes 0, because 1 / 0 would give no usable
    // fraction.
    panel.RefreshData(1, 0);
    EXPECT_EQ(panel.counterText, "1/0");
    EXPECT_FLOAT_EQ(panel.fillAmount, 0.0f);
}

TEST(CollectionsDataManager, CollectionIndexOfAnId) {
    struct Case {
        const char* id;
        int index;
    };
    // The whole part after the underscore has to be a number, and -1 means no index. The id
    // collection_3a matters because a parser that stops at the first non-digit would return 3.
    for (Case c : {Case{"collection_1", 1}, Case{"collection_42", 42}, Case{"collection_", -1}, Case{"collection", -1},
                   Case{"collection_x1", -1}, Case{"collection_3a", -1}}) {
        EXPECT_EQ(CollectionsDataManager::GetCollectionIndex(c.id), c.index) << c.id;
    }
}

TEST(CollectionsDataManager, DefinitionLookups) {
    // A local type that carries the field names the catalogue reads. Renaming a field here breaks
    // the call to SetCatalogue.
    struct Definition {
        std::string collection_id, name_us;
        std::vector<int> background_color;
        std::string powerup_Id;
    };
    CollectionsDataManager data;
    data.SetCatalogue(std::vector<Definition>{{"collection_1", "Paris", {255, 0, 51}, "DoubleDaub"},
                                              {"collection_2", "Rome", {1, 2}, "instantbingo"}});
    EXPECT_EQ(data.GetCollectionName("collection_2"), "Rome");
    EXPECT_FALSE(data.GetCollectionName("collection_9").has_value());
    // Channels are divided by 255, so 51 becomes 0.2, and alpha is 1. Rome lists only two channels
    // and therefore gets the default colour, not a partly filled one.
    EXPECT_EQ(data.GetCollectionBackgroundColor("collection_1"), (engine::Color{1, 0, 0.2f, 1}));
    EXPECT_EQ(data.GetCollectionBackgroundColor("collection_2"), (engine::Color{252 / 255.0f, 191 / 255.0f, 190 / 255.0f, 1}));
    // Power-up ids match without regard to case, whichever side has the capitals. The result is
    // the collection's id, or no value for an unknown power-up.
    EXPECT_EQ(data.GetCollectionRequiredForPowerUp("doubledaub"), "collection_1");
    EXPECT_EQ(data.GetCollectionRequiredForPowerUp("InstantBingo"), "collection_2");
    EXPECT_FALSE(data.GetCollectionRequiredForPowerUp("Other").has_value());
}

class Progress : public StoreFixture {
protected:
    CollectionsProgressManager* progress = nullptr;
    void SetUp() override {
        StoreFixture::SetUp();
        progress = Add<CollectionsProgressManager>("progress");
    }
    // Makes an entry with the piece ids 0 to pieces - 1, so 9 gives a full collection and 8 leaves
    // it one short.
    static CollectionsProgress Crafted(const std::string& id, int pieces) {
        CollectionsProgress p{id, {}};
        for (int i = 0; i < pieces; ++i) p.crafted_pieces_index.push_back({i, ""});
        return p;
    }
};

TEST_F(Progress, FirstIncompleteCollectionFollowsTheUnlockChain) {
    struct Case {
        std::vector<CollectionsProgress> list;
        int expected;
    };
    const int none = std::numeric_limits<int>::max();
    // The search walks the list in order and reports the first unlocked entry with fewer than 9
    // pieces. With 9 in collection 1 and 8 in collection 2 it gives 2. An empty list, or one whose
    // reachable entries are full, gives the largest int.
    const std::vector<Case> cases = {
        {{}, none},
        {{Crafted("collection_1", 4)}, 1},
        {{Crafted("collection_1", 9), Crafted("collection_2", 8)}, 2},
        {{Crafted("collection_1", 9), Crafted("collection_3", 2)}, none},  // 3 is still locked
        {{Crafted("collection_2", 1), Crafted("collection_1", 9)}, 2},     // list order
        {{Crafted("collection_1", 9)}, none},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // The cases share one manager, so its record is emptied first. Otherwise entries of an
        // earlier case could take part in the search.
        progress->collectionsProgress.clear();
        CollectionsProgressData fetched;
        fetched.info.collections_progress = cases[i].list;
        progress->UpdateProgressData(fetched);
        EXPECT_EQ(progress->GetFirstIncompleteCollectionIndex(), cases[i].expected) << "case " << i;
    }
}

TEST_F(Progress, CraftedPiecesAreQueuedForTheSync) {
    // Written straight into the store without telling the manager, so a craft that replaced the
    // store's list with the manager's own would lose collection 5.
    store->collectionsProgressData.info.collections_progress = {Crafted("collection_5", 3)};
    progress->SetPieceCrafted("collection_1", 4);
    progress->SetPieceCrafted("collection_1", 5);
    ASSERT_EQ(store->updatePendingCraftedPiecesList.size(), 2u);
    EXPECT_EQ(store->updatePendingCraftedPiecesList[1].collection_id, "collection_1");
    EXPECT_EQ(store->updatePendingCraftedPiecesList[1].piece_index, 5);
    // The record keeps the collections the manager has not seen.
    ASSERT_EQ(store->collectionsProgressData.info.collections_progress.size(), 2u);
    EXPECT_EQ(store->collectionsProgressData.info.collections_progress[0].crafted_pieces_index.size(), 3u);
    EXPECT_FALSE(store->saveToStoredSettingsQueued);

    // The milestone path queues a piece too, but also asks for a save, which SetPieceCrafted does
    // not do.
    progress->SetMilestoneCrafted("collection_1", 1, 0);
    EXPECT_EQ(store->updatePendingCraftedPiecesList.size(), 3u);
    EXPECT_TRUE(store->saveToStoredSettingsQueued);
}

TEST_F(Progress, CompletedAtNinePieces) {
    CollectionsProgressData fetched;
    fetched.info.collections_progress = {Crafted("collection_1", 9), Crafted("collection_2", 8)};
    progress->UpdateProgressData(fetched);
    EXPECT_TRUE(progress->IsCollectionCompleted("collection_1"));
    EXPECT_FALSE(progress->IsCollectionCompleted("collection_2"));
    // An id without an entry counts as not completed and is no error.
    EXPECT_FALSE(progress->IsCollectionCompleted("collection_7"));
    // The full collection 1 opens collection 2, where the chain stops at 8 pieces.
    EXPECT_EQ(progress->lastUnlockedCollectionIndex, 2);
}

TEST_F(StoreFixture, MaterialsPendingListKeepsOneLatestTotalPerMaterial) {
    auto* materials = Add<CraftingMaterialsManager>("materials");
    EXPECT_FALSE(materials->isReady);
    // The manager becomes ready in the first engine step, not when it is added.
    engine.Step(0.016f);
    EXPECT_TRUE(materials->isReady);
    materials->AddMaterialToUpdatePendingList("material_rare", 3);
    materials->AddMaterialToUpdatePendingList("material_common", 10);
    // Entries carry totals, not changes: the second value for the rare material replaces 3 with 1,
    // where adding would give 4. The entry keeps its first place in the list.
    materials->AddMaterialToUpdatePendingList("material_rare", 1);
    ASSERT_EQ(store->updatePendingMaterialsList.size(), 2u);
    EXPECT_EQ(store->updatePendingMaterialsList[0].material_id, "material_rare");
    EXPECT_EQ(store->updatePendingMaterialsList[0].material_amount, 1);
    EXPECT_EQ(store->updatePendingMaterialsList[1].material_amount, 10);
}

}  // namespace
