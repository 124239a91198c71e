// Chest rolls: draws against cumulative thresholds, the guaranteed item within the chest's count, the
// credit and the report of each rolled chest, and milestone chest picks.
#include <deque>

#include "collections/ChestRewardsManager.h"
#include "collections/CollectionsFixture.h"
#include "round/GameplayParamsManager.h"

namespace {

// Checks chest rolls with scripted draws in place of random ones, so that each result can be
// worked out by hand. Chest gives a chest whose five rarities add up to 1. Build hands a script to
// randomValue, rolls the chest and fails if the roll takes more or fewer draws than scripted,
// while Amounts lists the result from common to unique for comparison. The later tests go through
// the manager's lookups by chest type and by list name, and read the credit from the store and the
// report from the analytics events.
ChestsRewardsData::MaterialsData Chest(const std::string& name, int materials,
                                       ChestsRewardsData::GuaranteedItem guaranteed = {}) {
    ChestsRewardsData::MaterialsData c;
    c.name = name;
    c.materials = materials;
    c.common = 0.5;
    c.uncommon = 0.3;
    c.rare = 0.15;
    c.legendary = 0.04;
    c.unique = 0.01;
    c.guaranteed = std::move(guaranteed);
    return c;
}

class Rolls : public CollectionsFixture {
  protected:
    CraftingMaterialsManager* materials = nullptr;
    ChestRewardsManager rolls;
    std::deque<float> draws;

    void SetUp() override {
        CollectionsFixture::SetUp();
        materials = Add<CraftingMaterialsManager>("CraftingMaterialsManager");
        // The selected collection decides which unique material is credited: with collection_2 it
        // is material_unique_collection_2.
        Add<GameplayParamsManager>("GameplayParamsManager")->selectedCollectionId = "collection_2";
        engine.Step(0.016f);
        rolls.chestsRewardsData = ChestsRewardsData{};
        rolls.randomValue = [this] {
            // A script that runs out fails the test but still answers 0, because front() on an
            // empty deque is undefined.
            if (draws.empty()) ADD_FAILURE() << "more draws than scripted";
            const float r = draws.empty() ? 0.0f : draws.front();
            if (!draws.empty()) draws.pop_front();
            return r;
        };
    }
    ChestMaterialsRewards Build(const ChestsRewardsData::MaterialsData& chest, std::deque<float> scripted) {
        draws = std::move(scripted);
        ChestMaterialsRewards r;
        rolls.BuildMaterialsRewards(r, chest);
        // Leftover draws matter as much as missing ones: they show that the roll made fewer draws
        // than the chest's count calls for.
        EXPECT_TRUE(draws.empty()) << "fewer draws than scripted";
        return r;
    }
    static std::vector<int> Amounts(const ChestMaterialsRewards& r) {
        return {r.commonMaterialsAmount, r.uncommonMaterialsAmount, r.rareMaterialsAmount, r.legendaryMaterialsAmount,
                r.uniqueMaterialsAmount};
    }
};

TEST_F(Rolls, EachDrawFallsToTheFirstThresholdAtOrAboveIt) {
    struct Case {
        float draw;
        std::vector<int> amounts;
    };
    // The thresholds add up to 0.5, 0.8, 0.95 and 0.99. A draw equal to a threshold stays in that
    // rarity, so 0.5 is common, and 0.995 passes all four and falls to the unique material.
    for (Case c : {Case{0.0f, {1, 0, 0, 0, 0}}, Case{0.5f, {1, 0, 0, 0, 0}}, Case{0.8f, {0, 1, 0, 0, 0}},
                   Case{0.95f, {0, 0, 1, 0, 0}}, Case{0.99f, {0, 0, 0, 1, 0}}, Case{0.995f, {0, 0, 0, 0, 1}},
                   Case{1.0f, {0, 0, 0, 0, 1}}})
        EXPECT_EQ(Amounts(Build(Chest("Silver", 1), {c.draw})), c.amounts) << c.draw;
    // Rarities summing to 1 leave nothing to the unique material.
    auto full = Chest("Silver", 1);
    // Now 0.5 + 0.3 + 0.15 + 0.05 = 1, so a draw of 1 stops at legendary although the chest's
    // unique field still holds 0.01.
    full.legendary = 0.05;
    EXPECT_EQ(Amounts(Build(full, {1.0f})), (std::vector<int>{0, 0, 0, 1, 0}));
}

TEST_F(Rolls, GuaranteedItemCountsWithinTheChest) {
    struct Case {
        const char* name;
        int materials;
        ChestsRewardsData::GuaranteedItem guaranteed;
        std::deque<float> draws;
        std::vector<int> amounts;
    };
    // The number of draws is the chest's materials less the guaranteed count, with both the count
    // and the result held at zero or more. A chest of 5 with 2 rare makes three draws, and 0.1
    // turns each into a common. A chest of 1 with 2 legendary makes none but still gives both, so
    // the total can exceed the chest's own number.
    const std::vector<Case> cases = {
        {"rare", 5, {"rare", 2}, {0.1f, 0.1f, 0.1f}, {3, 0, 2, 0, 0}},
        {"case differs: nothing added, still fewer draws", 5, {"Rare", 2}, {0.1f, 0.1f, 0.1f}, {3, 0, 0, 0, 0}},
        {"empty key", 3, {"", 1}, {0.6f, 0.6f}, {0, 2, 0, 0, 0}},
        {"more guaranteed than the chest holds", 1, {"legendary", 2}, {}, {0, 0, 0, 2, 0}},
        {"negative counts as none", 2, {"common", -3}, {0.9f, 0.9f}, {0, 0, 2, 0, 0}},
        {"unique", 1, {"unique", 1}, {}, {0, 0, 0, 0, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Amounts(Build(Chest("Golden", c.materials, c.guaranteed), c.draws)), c.amounts) << c.name;
}

TEST_F(Rolls, RolledChestIsCreditedAndReportedWithItsItemsInFieldOrder) {
    // The type is matched to the entry's name without regard to case, so Wooden finds WOODEN
    // behind the Bronze entry.
    rolls.chestsRewardsData->chests = {Chest("Bronze", 2), Chest("WOODEN", 3, {"common", 1})};
    // Three materials less one guaranteed common leave two draws: 0.99 gives a legendary and 0.999
    // a unique.
    draws = {0.99f, 0.999f};
    const auto rolled = rolls.GetMaterialsChestRewards(ChestType::Wooden);
    ASSERT_TRUE(rolled);
    EXPECT_EQ(Amounts(*rolled), (std::vector<int>{1, 0, 0, 1, 1}));
    EXPECT_EQ(store->materialsData.info.material_common, 1);
    EXPECT_EQ(store->materialsData.info.material_unique_collection_2, 1);
    // Three materials were won, so three are queued; the zero amounts of uncommon and rare queue
    // nothing, though the event below does list them.
    EXPECT_EQ(store->updatePendingMaterialsList.size(), 3u);
    const auto events = EventsNamed("round_chest_open");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].parameters,
              (std::vector<engine::AnalyticsParameter>{
                  engine::AnalyticsParameter::Text("chest_id", "Wooden"),
                  engine::AnalyticsParameter::Text("chest_items",
                                                   "{\"commonMaterialsAmount\":1,\"uncommonMaterialsAmount\":0,"
                                                   "\"rareMaterialsAmount\":0,\"legendaryMaterialsAmount\":1,"
                                                   "\"uniqueMaterialsAmount\":1}")}));
    EXPECT_TRUE(engine::Log::Contains("Building Wooden chest rewards"));
}

TEST_F(Rolls, ChestOfAKindWithoutEntryRollsNothing) {
    rolls.chestsRewardsData->chests = {Chest("Bronze", 2)};
    EXPECT_FALSE(rolls.GetMaterialsChestRewards(ChestType::Platinum));
    EXPECT_TRUE(EventsNamed("round_chest_open").empty());
    EXPECT_TRUE(store->updatePendingMaterialsList.empty());
    // A chest that rolls only zeros is still reported.
    rolls.chestsRewardsData->chests = {Chest("Platinum", 0)};
    // The script is empty at this point, so a single draw for this chest of 0 materials would fail
    // the test.
    EXPECT_TRUE(rolls.GetMaterialsChestRewards(ChestType::Platinum));
    EXPECT_EQ(EventsNamed("round_chest_open").size(), 1u);
}

TEST_F(Rolls, MilestoneChestPicksFromItsListOrAnswersNone) {
    gameplay.milestones_chests_rewards.regular_chest_hard = {{600, 15, 0}};
    gameplay.milestones_chests_rewards.gold_star_chest_easy = {{1, 2, 3}, {4, 5, 6}};
    config->SetGameConfig(gameplay);
    const auto hard = rolls.GetMilestoneChestRewards("regular_chest_hard");
    ASSERT_TRUE(hard);
    EXPECT_EQ(hard->coins, 600);
    // The pick does not go through randomValue, whose empty script would fail the test. It cannot
    // be scripted, so it is repeated and either entry's coins are accepted.
    for (int i = 0; i < 20; ++i) {
        const auto pick = rolls.GetMilestoneChestRewards("gold_star_chest_easy");
        ASSERT_TRUE(pick);
        EXPECT_TRUE(pick->coins == 1 || pick->coins == 4);
    }
    EXPECT_FALSE(rolls.GetMilestoneChestRewards("regular_chest_easy")) << "empty list";
    EXPECT_FALSE(rolls.GetMilestoneChestRewards("coins")) << "no such list";
}

}  // namespace
