// Crafting materials: requirements by difficulty, chest credit and consumption queued as new totals,
// leftover unique materials paid into coins, and what is never queued.
#include "collections/CollectionsFixture.h"
#include "round/GameplayParamsManager.h"

namespace {

// A started materials manager with five collections and two cost rows. Tests write the held
// amounts directly into the store and read back what the manager queues.
class Materials : public CollectionsFixture {
  protected:
    CraftingMaterialsManager* materials = nullptr;
    GameplayParamsManager* params = nullptr;

    void SetUp() override {
        CollectionsFixture::SetUp();
        // The collections are defined before the managers are added and the engine steps, so the
        // definitions are there when the managers start.
        DefineCollections(5);
        materials = Add<CraftingMaterialsManager>("CraftingMaterialsManager");
        params = Add<GameplayParamsManager>("GameplayParamsManager");
        engine.Step(0.016f);
        // The columns after the name are common, uncommon, rare, legendary and unique, so row 1
        // costs 3, 2, 0, 0 and 1. The table is written after the step, once the manager's start
        // has run.
        materials->piecesDifficultyData.difficulty = {{1, "easy", 3, 2, 0, 0, 1}, {2, "medium", 5, 3, 2, 1, 2}};
        // Chest rewards give only an amount of unique materials. The selected collection decides
        // whose they are.
        params->selectedCollectionId = "collection_3";
    }
    // Keeps the order of the queue, so a comparison covers the order as well as the totals.
    std::vector<std::pair<std::string, int>> Pending() const {
        std::vector<std::pair<std::string, int>> list;
        for (const auto& m : store->updatePendingMaterialsList) list.emplace_back(m.material_id, m.material_amount);
        return list;
    }
    // A reference into the store's record. Writing through it changes the held amount and queues
    // nothing, unlike the manager's own methods.
    CollectedMaterialsData& Held() { return store->materialsData.info; }
};

TEST_F(Materials, StartTakesTheTableAndReportsReady) {
    EXPECT_TRUE(materials->isReady);
    EXPECT_EQ(EventsNamed("sf6_crafting_and_materials_initialized").size(), 1u);
}

TEST_F(Materials, ChestsQueueOneNewTotalPerMaterialInRarityOrder) {
    // A step writes out a queued save, so with this one the check at the end speaks for the two
    // credits and not for the set-up.
    engine.Step(0.016f);
    Held().material_common = 10;
    ChestMaterialsRewards first;
    first.commonMaterialsAmount = 3;
    ChestMaterialsRewards second;
    second.commonMaterialsAmount = 2;
    second.rareMaterialsAmount = 1;
    second.uniqueMaterialsAmount = 2;
    materials->AddMaterialsFromChests(first);
    // Common goes from 10 to 13 and then to 15, and the second total replaces the queued 13 in
    // place. Materials that neither chest contains, here uncommon and legendary, get no entry.
    materials->AddMaterialsFromChests(second);
    EXPECT_EQ(Pending(), (std::vector<std::pair<std::string, int>>{
                             {"material_common", 15}, {"material_rare", 1}, {"material_unique_collection_3", 2}}));
    EXPECT_EQ(materials->GetMaterialsCount(MaterialType::Unique, "collection_3"), 2);
    EXPECT_FALSE(store->saveToStoredSettingsQueued) << "the rewards screen saves";
}

TEST_F(Materials, UniqueMaterialsOfACollectionWithoutThemAreNotCredited) {
    // The record has unique materials for collections 1 to 50, so there is no place for these 4.
    // The uncommon material in the same chest must still be credited.
    params->selectedCollectionId = "collection_51";
    ChestMaterialsRewards chest;
    chest.uncommonMaterialsAmount = 1;
    chest.uniqueMaterialsAmount = 4;
    materials->AddMaterialsFromChests(chest);
    EXPECT_EQ(Pending(), (std::vector<std::pair<std::string, int>>{{"material_uncommon", 1}}));
    EXPECT_EQ(materials->GetUniqueMaterialsFromCollection("collection_51"), 0);
    EXPECT_TRUE(engine::Log::Contains("4 unique materials not credited"));
}

TEST_F(Materials, RequirementsOfPiecesAndMilestones) {
    // A row gives the collection id, its piece ids and the difficulty that those pieces share.
    // Collection 4 has no pieces at all.
    Define(
        {{"collection_1", {1, 2, 3}, 2}, {"collection_2", {1}, 2}, {"collection_3", {1, 2}, 1}, {"collection_4", {}}});
    // Both indexes start at 0, so this is piece 2 of collection 3. The changed data has to be
    // handed to the config again to take effect.
    gameplay.final_collection_milestones_rewards.collections[2].piece[1].difficulty_Id = 7;  // no such row
    config->SetGameConfig(gameplay);
    // Collection 1 level 3 milestone 1 and collection 2 level 2 milestone 1 cost entry 1.
    EXPECT_EQ(materials->GetRequiredMaterialsForMilestone("collection_1", 3, 1)->commonMaterialsRequired, 5);
    // The start bonus is taken off the piece number: 7 - 6 = 1 for collection 1 and 4 - 3 = 1 for
    // collection 2. Collection 2 has no piece 4, so without the subtraction this would be the
    // fallback cost of 3, not 5.
    EXPECT_EQ(materials->GetRequiredMaterialsForMilestone("collection_2", 2, 1)->commonMaterialsRequired, 5);
    EXPECT_EQ(materials->GetRequiredMaterialsForMilestone("collection_3", 1, 1)->commonMaterialsRequired, 3);
    // A milestone without a difficulty costs difficulty 1; a piece without one costs nothing known.
    EXPECT_EQ(materials->GetRequiredMaterialsForMilestone("collection_4", 1, 1)->commonMaterialsRequired, 3);
    EXPECT_TRUE(engine::Log::Contains("difficulty for piece 1 in collection_4 not found"));
    EXPECT_FALSE(materials->GetRequiredMaterialsForPiece("collection_4", 1));
    EXPECT_FALSE(materials->GetRequiredMaterialsForPiece("collection_3", 2)) << "no row for difficulty 7";
    // Nine slots come back however many pieces are defined, and slot 0 is piece 1. Piece 2 points
    // to a missing row and piece 9 has no entry, so both slots are empty.
    const auto list = materials->GetRequiredMaterialsForCollection("collection_3");
    ASSERT_EQ(list.size(), 9u);
    EXPECT_TRUE(list[0]);
    EXPECT_FALSE(list[1]);
    EXPECT_FALSE(list[8]);
}

TEST_F(Materials, MissingRequirementNeitherSufficesNorConsumesAndIsLoggedOnce) {
    // Both pieces use difficulty 7, which has no row. An unknown cost has to count as not
    // affordable: read as zero, it would make the piece free.
    Define({{"collection_3", {1, 2}, 7}});
    Held().material_common = 50;
    // Drops earlier lines, so that the count at the end covers only the calls made here.
    engine::Log::ClearRecent();
    EXPECT_FALSE(materials->HasEnoughMaterialsForPiece("collection_3", 2));
    EXPECT_FALSE(materials->HasEnoughMaterialsForPiece("collection_3", 2));
    materials->ConsumeMaterialsFromPiece("collection_3", 2);
    EXPECT_FALSE(materials->HasEnoughMaterialsForMilestone("collection_3", 1, 1));
    EXPECT_EQ(Held().material_common, 50);
    EXPECT_TRUE(Pending().empty());
    // Entry 2 is asked for three times, by two checks and one consumption, yet gives one line. The
    // milestone check concerns entry 1, which this text does not match.
    EXPECT_EQ(LogLinesContaining("no materials requirement for entry 2 of collection_3"), 1);
}

TEST_F(Materials, ConsumingAMilestoneQueuesOnlyTheMaterialsItTakes) {
    Held().material_common = 4;
    Held().material_uncommon = 2;
    Held().material_unique_collection_3 = 1;
    EXPECT_TRUE(materials->HasEnoughMaterialsForMilestone("collection_3", 1, 1));
    // Being one short in a single material is enough to refuse, although the others are covered.
    Held().material_uncommon = 1;
    EXPECT_FALSE(materials->HasEnoughMaterialsForMilestone("collection_3", 1, 1));
    Held().material_uncommon = 2;
    // The remainders are queued: 4 - 3 = 1, 2 - 2 = 0 and 1 - 1 = 0. Totals of 0 have to be queued
    // too, or the server would not learn that the material is used up. Rare and legendary cost
    // nothing here and get no entry.
    materials->ConsumeMaterialsFromMilestone("collection_3", 1, 1);
    EXPECT_EQ(Pending(), (std::vector<std::pair<std::string, int>>{
                             {"material_common", 1}, {"material_uncommon", 0}, {"material_unique_collection_3", 0}}));
    EXPECT_TRUE(engine::Log::Contains("consuming 1 unique materials from collection_3"));
}

TEST_F(Materials, LeftoversOfCompleteCollectionsArePaidIntoCoins) {
    gameplay.unused_unique_material_coins = 20;
    config->SetGameConfig(gameplay);
    // Complete means 9 pieces with the start bonus: collection 1 has 6 + 3, collections 3 and 5
    // store nine ids, and collection 2 has only 3 + 1 = 4.
    store->collectionsProgressData.info.collections_progress = {
        Stored("collection_1", {7, 8, 9}), Stored("collection_2", {4}),
        Stored("collection_3", {1, 2, 3, 4, 5, 6, 7, 8, 9}), Stored("collection_4", {1}),
        Stored("collection_5", {1, 2, 3, 4, 5, 6, 7, 8, 9})};
    // The amounts are chosen so that the sum shows which collections were emptied: 7 can only be 2
    // + 5.
    Held().material_unique_collection_1 = 2;
    Held().material_unique_collection_2 = 4;
    Held().material_unique_collection_3 = 5;
    Held().material_unique_collection_4 = 8;
    Held().material_unique_collection_5 = 16;
    const int coins = store->nCoins;
    EXPECT_TRUE(materials->HasUnusedMaterialsFromCollection("collection_4"));
    // Returns the number of materials removed, 2 + 5 = 7, and pays 7 * 20 = 140 coins. The 8 of
    // collection 4 itself are not part of it.
    EXPECT_EQ(materials->RemoveUnusedUniqueMaterials("collection_4"), 7);
    EXPECT_EQ(store->nCoins, coins + 140);
    EXPECT_EQ(Held().material_unique_collection_1, 0);
    EXPECT_EQ(Held().material_unique_collection_3, 0);
    EXPECT_EQ(Held().material_unique_collection_2, 4) << "incomplete";
    EXPECT_EQ(Held().material_unique_collection_5, 16) << "after the given collection";
    EXPECT_EQ(Pending(), (std::vector<std::pair<std::string, int>>{{"material_unique_collection_1", 0},
                                                                   {"material_unique_collection_3", 0}}));
    EXPECT_TRUE(store->saveToStoredSettingsQueued);
    // Nothing left: removing again changes and queues nothing.
    store->updatePendingMaterialsList.clear();
    materials->RemoveUniqueMaterials("collection_1");
    EXPECT_TRUE(Pending().empty());
}

TEST_F(Materials, OnlyTheRecordsMaterialIdsAreQueued) {
    for (const char* id :
         {"material_common", "material_legendary", "material_unique_collection_1", "material_unique_collection_50"})
        EXPECT_TRUE(CraftingMaterialsManager::IsMaterialId(id)) << id;
    // An id has to match as a whole: an index from 1 to 50 without a leading zero, and no text
    // after the name. The queueing method drops other ids without adding an entry, as the empty
    // list at the end shows.
    for (const char* id : {"material_unique_collection_51", "material_unique_collection_03", "material_common&nCoins=9",
                           "material_unique_", "nCoins", ""}) {
        EXPECT_FALSE(CraftingMaterialsManager::IsMaterialId(id)) << id;
        materials->AddMaterialToUpdatePendingList(id, 1);
    }
    EXPECT_TRUE(Pending().empty());
}

// The queued totals are not the manager's to drop: the store keeps them over the fetched record.
TEST_F(Materials, FetchedRecordReplacesTheHeldOneAndLeavesQueuedTotals) {
    materials->AddMaterialToUpdatePendingList("material_rare", 3);
    UserMaterialsData fetched;
    fetched.info.material_rare = 9;
    materials->UpdateMaterialsData(fetched);
    // The held amount is the fetched 9, not the queued 3, since the manager takes the record over
    // as it came.
    EXPECT_EQ(materials->GetMaterialsCount(MaterialType::Rare, ""), 9);
    EXPECT_EQ(Pending().size(), 1u);
    EXPECT_TRUE(engine::Log::Contains("materials updated from server."));
}

// A panel row that counts its updates. The manager is given its address, so a row must stay alive
// until RemovePanelListener has been called for it.
struct ListenerRow : MaterialsPanelListener {
    std::string id;
    int updates = 0;
    AvailablePiecesMaterials last;
    std::string ListenerCollectionId() const override { return id; }
    int ListenerSelectedPieceIndex() const override { return 2; }
    void UpdateAvailableMaterialsAmount(const AvailablePiecesMaterials& m) override {
        ++updates;
        last = m;
    }
};

TEST_F(Materials, RowsAndTheCompletedCollectionListener) {
    ListenerRow row;
    row.id = "collection_2";
    Held().material_unique_collection_2 = 6;
    materials->AddPanelListener(&row);
    // Adding sends the current amounts to the row at once. The second add registers nothing new
    // but updates again, so two adds and one general update make 3.
    materials->AddPanelListener(&row);
    EXPECT_EQ(materials->listenerScripts.size(), 1u);
    // The row's own collection picks the unique amount: 6 from collection_2, although collection_3
    // is selected.
    EXPECT_EQ(row.last.uniqueMaterialsAvailable, 6);
    materials->UpdateAvailableMaterialsInPanels();
    EXPECT_EQ(row.updates, 3);
    materials->RemovePanelListener(&row);
    materials->UpdateAvailableMaterialsInPanels();
    EXPECT_EQ(row.updates, 3);

    std::string completed;
    materials->SetCollectionCompletedCallback([&](const std::string& id) { completed = id; });
    // This one call has to do both: run the callback with the id and send one analytics event.
    materials->SetCollectionCompleted("collection_2");
    EXPECT_EQ(completed, "collection_2");
    const auto events = EventsNamed("collection_completed");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].parameters, std::vector<engine::AnalyticsParameter>{
                                        engine::AnalyticsParameter::Text("collection_id", "collection_2")});
}

}  // namespace
