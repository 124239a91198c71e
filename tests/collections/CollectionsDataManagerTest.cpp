// Collection definitions: numbers of ids, milestone entries with the start-bonus shift, lookups and
// their fallbacks, colours and the power-up a collection awards.
#include "collections/CollectionsFixture.h"

namespace {

TEST(CollectionsDataManager, CollectionNumberOfAnId) {
    struct Case {
        const char* id;
        int number;
    };
    // The number is whatever follows "collection_", and it has to be digits to the very end, so
    // 3a, x1, 7_b and an empty rest give -1. The run of 99999999999 is all digits but does not fit
    // an int, and gives -1 instead of a wrapped number.
    for (Case c :
         {Case{"collection_1", 1}, Case{"collection_7", 7}, Case{"collection_42", 42}, Case{"collection_7_b", -1},
          Case{"collection_", -1}, Case{"collection7", -1}, Case{"collection_x1", -1}, Case{"collection_3a", -1},
          Case{"collection_99999999999", -1}, Case{"", -1}})
        EXPECT_EQ(CollectionsDataManager::GetCollectionIndex(c.id), c.number) << c.id;
}

// TEST_F names the suite after the class, so this empty subclass gives these tests a suite name of
// their own while the set-up stays in CollectionsFixture.
class Definitions : public CollectionsFixture {};

TEST_F(Definitions, MilestoneEntriesShiftByTheStartBonus) {
    DefineCollections(5);
    struct Case {
        const char* id;
        int level, milestone, entry;
    };
    // A level has three milestones, so the entry is (level - 1) * 3 + milestone, less 6 for
    // collection_1 and less 3 for collection_2. Level 3, milestone 2 of collection_1 is 8 - 6 = 2,
    // level 3, milestone 3 of collection_2 is 9 - 3 = 6, and level 2, milestone 1 of collection_5
    // stays 4.
    for (Case c : {Case{"collection_1", 3, 2, 2}, Case{"collection_2", 2, 1, 1}, Case{"collection_5", 2, 1, 4},
                   Case{"collection_3", 1, 1, 1}, Case{"collection_2", 3, 3, 6}}) {
        const MilestoneReward reward = data->GetCollectionMilestoneRewardId(c.id, c.level, c.milestone);
        EXPECT_EQ(reward.id, c.entry) << c.id << " " << c.level << "/" << c.milestone;
        EXPECT_EQ(reward.reward_amount, 100 * c.entry) << "the defined entry, not the fallback";
    }
}

TEST_F(Definitions, MissingEntryScansLaterDefinitionsThenFallsBackToTenCoins) {
    // The same id is defined twice, so a search that stopped at the first match would miss entry
    // 3.
    Define({{"collection_4", {1, 2}}, {"collection_5", {3}}, {"collection_4", {3}}});
    // Entry 3 of collection 4 sits in its second definition.
    EXPECT_EQ(data->GetCollectionMilestoneRewardId("collection_4", 1, 3).reward_amount, 300);
    // Level 3, milestone 3 asks for entry (3 - 1) * 3 + 3 = 9, which no definition has. The
    // fallback carries the number that was asked for.
    const MilestoneReward missing = data->GetCollectionMilestoneRewardId("collection_4", 3, 3);
    EXPECT_EQ(missing.id, 9);
    EXPECT_EQ(missing.reward_type, "coins");
    EXPECT_EQ(missing.reward_amount, 10);
    EXPECT_EQ(missing.difficulty_Id, 0);
    EXPECT_EQ(data->GetCollectionData("collection_4")->piece.size(), 2u) << "the fallback is not added";
    EXPECT_EQ(data->GetCollectionMilestoneRewardId("collection_9", 1, 1).reward_amount, 10);
}

TEST_F(Definitions, LookupsByIdAndTheirAnswersForUnknownIds) {
    DefineCollections(3);
    EXPECT_EQ(data->GetCollectionsCount(), 3);
    EXPECT_EQ(data->GetCollectionsData()[2].collection_id, "collection_3");
    EXPECT_EQ(data->GetCollectionName("collection_2"), "Name of collection_2");
    EXPECT_EQ(data->GetPreviousCollectionName("collection_3"), "Name of collection_2");
    // The previous collection is the one numbered one lower, so the first has none, and neither
    // has an id without a number.
    EXPECT_FALSE(data->GetPreviousCollectionName("collection_1"));
    EXPECT_FALSE(data->GetPreviousCollectionName("collection_x"));
    EXPECT_FALSE(data->GetCollectionName("Collection_2")) << "ids compare exactly";
    // An unknown id is answered with null, an empty optional or the value none, depending on the
    // return type, so callers have to check for it.
    EXPECT_EQ(data->GetCollectionData("collection_9"), nullptr);
    EXPECT_EQ(data->GetCollectionPowerUpType("collection_1"), PowerUpType::bees_powerup);
    EXPECT_EQ(data->GetCollectionPowerUpType("collection_9"), PowerUpType::none);
    EXPECT_EQ(data->GetCollectionCraftReward("collection_1"), nullptr);
    EXPECT_EQ(data->GetPieceCraftReward("collection_1", 1), nullptr);
}

TEST_F(Definitions, PieceDifficultyIsReadFromTheCurrentGameplayRecord) {
    Define({{"collection_3", {1, 2}, 2}});
    EXPECT_EQ(data->GetCollectionPieceDifficultyId("collection_3", 2), 2);
    // The admin panel changes the record: the difficulty follows, the other lookups keep the start's.
    config->MutableGameplayData()->final_collection_milestones_rewards.collections[0].piece[1].difficulty_Id = 4;
    config->MutableGameplayData()->final_collection_milestones_rewards.collections[0].name_us = "Renamed";
    EXPECT_EQ(data->GetCollectionPieceDifficultyId("collection_3", 2), 4);
    EXPECT_EQ(data->GetCollectionName("collection_3"), "Name of collection_3");
    engine::Log::ClearRecent();
    // A piece that is not defined gives -1 and a log line, so -1 must not be used as a difficulty.
    EXPECT_EQ(data->GetCollectionPieceDifficultyId("collection_3", 7), -1);
    EXPECT_TRUE(engine::Log::Contains("not found!"));
}

TEST_F(Definitions, BackgroundColourOfExactlyThreeValuesElseTheDefault) {
    Define({{"collection_1", {}}, {"collection_2", {}}, {"collection_3", {}}, {"collection_4", {}}});
    // A reference, so the edits below reach the manager's own data. The fourth entry keeps the
    // colour that the fixture gave it.
    auto& list = data->collectionsData->collections;
    list[0].background_color = {255, 0, 51};
    list[1].background_color = {1, 2, 3, 4};
    list[2].background_color = {};
    const engine::Color fallback{252 / 255.0f, 191 / 255.0f, 190 / 255.0f, 1};
    // Channels are divided by 255, so 51 becomes 0.2, and alpha is set to 1. Four values or none
    // count as no colour at all and give the default.
    EXPECT_EQ(data->GetCollectionBackgroundColor("collection_1"), (engine::Color{1, 0, 0.2f, 1}));
    EXPECT_EQ(data->GetCollectionBackgroundColor("collection_2"), fallback);
    EXPECT_EQ(data->GetCollectionBackgroundColor("collection_3"), fallback);
    EXPECT_EQ(data->GetCollectionBackgroundColor("collection_4"),
              (engine::Color{10 / 255.0f, 20 / 255.0f, 30 / 255.0f, 1}));
    EXPECT_EQ(data->GetCollectionBackgroundColor("collection_9"), fallback);
}

TEST_F(Definitions, PowerUpOfACollectionFoundWithCaseIgnoredAndLoggedOnce) {
    Define({{"collection_1", {}}, {"collection_2", {}}});
    data->collectionsData->collections[0].powerup_Id = "Balloons_PowerUp";
    data->collectionsData->collections[1].powerup_Id = "pinwheel_powerup";
    EXPECT_EQ(data->GetCollectionRequiredForPowerUp(PowerUpType::pinwheel_powerup), "collection_2");
    // The first collection is for another power-up, so passing over it logs nothing. The line
    // comes when a match needs its case ignored, and the repeated lookup below does not add a
    // second one.
    EXPECT_EQ(LogLinesContaining("Balloons_PowerUp"), 0);
    EXPECT_EQ(data->GetCollectionRequiredForPowerUp(PowerUpType::balloons_powerup), "collection_1");
    EXPECT_EQ(data->GetCollectionRequiredForPowerUp(PowerUpType::balloons_powerup), "collection_1");
    EXPECT_EQ(LogLinesContaining("Balloons_PowerUp"), 1);
    EXPECT_FALSE(data->GetCollectionRequiredForPowerUp(PowerUpType::bees_powerup));
}

TEST_F(Definitions, NothingToScanBeforeInit) {
    // Made directly and given no definitions, so the lookups have to treat absent data like an
    // empty list, down to the 10 coin fallback.
    CollectionsDataManager empty;
    EXPECT_EQ(empty.GetCollectionsCount(), 0);
    EXPECT_EQ(empty.GetCollectionData("collection_1"), nullptr);
    EXPECT_EQ(empty.GetCollectionMilestoneRewardId("collection_1", 3, 1).reward_amount, 10);
}

}  // namespace
