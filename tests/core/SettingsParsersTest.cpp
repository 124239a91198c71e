// The operations of the settings records: chest draws, material thresholds, the text-form tables.
#include <gtest/gtest.h>

#include <clocale>

#include "core/ChestsBetData.h"
#include "core/ChestsRewardsData.h"
#include "core/CollectionsMilestonesRewardsData.h"
#include "core/SettingsText.h"
#include "core/StoreData.h"
#include "core/VariableDaubSpeedData.h"
#include "core/VariableGuaranteedDaubData.h"
#include "platform/log.h"
#include "platform/random.h"

namespace {

// Builds settings records in memory and checks what their operations return, without reading a
// file. The chest tests mostly start from a table with a single row, made here, and pass either a
// fixed draw for an exact answer or none to use the random source. The text tests feed small
// tables of good and bad strings to the parsers and compare the value, the row count and the
// logged warning. The recent log entries are shared by the whole process, so a test that searches
// them clears them first.
ChestsBetData OneRow(int tier, ChestsBetData::Chance chance) {
    ChestsBetData data;
    data.chance_bet.push_back({1, tier, chance});
    return data;
}

TEST(ChestsBetData, DrawWalksTheCumulativeChances) {
    ChestsBetData data = OneRow(2, {0.5, 0.3, 0, 0, 0, 0});
    struct Case {
        float draw;
        int kind;
    };
    for (Case c : {Case{0.0f, 1}, Case{0.5f, 1}, Case{0.5001f, 2}, Case{0.8f, 2}, Case{0.81f, 6}, Case{1.0f, 6}})
        EXPECT_EQ(data.GetChestChanceForBet(2, c.draw), c.kind) << c.draw;

    // These draws sit right on the bounds. As a double, 0.1f is slightly more than 0.1, so
    // comparing in double precision would move the first case to kind 2; the bounds have to hold
    // at float precision.
    ChestsBetData all = OneRow(1, {0.1, 0.1, 0.1, 0.1, 0.1, 0.5});
    for (Case c : {Case{0.1f, 1}, Case{0.2f, 2}, Case{0.3f, 3}, Case{0.4f, 4}, Case{0.5f, 5}, Case{0.6f, 6}})
        EXPECT_EQ(all.GetChestChanceForBet(1, c.draw), c.kind) << c.draw;
}

// Kinds run from 1 to 6, so 0 is free to mean that no row has the tier. A draw of 0.0 makes no
// difference to that, and an empty table answers like one without the tier.
TEST(ChestsBetData, UnknownBetGivesNoChest) {
    ChestsBetData data = OneRow(2, {1, 0, 0, 0, 0, 0});
    EXPECT_EQ(data.GetChestChanceForBet(3), 0);
    EXPECT_EQ(data.GetChestChanceForBet(3, 0.0f), 0);
    EXPECT_EQ(data.GetMaxChestChanceForBet(3), 0);
    EXPECT_EQ(ChestsBetData{}.GetChestChanceForBet(1), 0);
}

TEST(ChestsBetData, DrawUsesTheUniformSourceAndFirstMatchingRow) {
    ChestsBetData data = OneRow(4, {1, 0, 0, 0, 0, 0});
    data.chance_bet.push_back({2, 4, {0, 0, 0, 0, 0, 1}});  // shadowed by the first row of the tier
    // A fixed seed makes the two loops below see the same draws on each run.
    engine::Random::InitState(7);
    // The first row puts its whole chance on kind 1 and the shadowed one on kind 6, so a single 6
    // here would show that the later row was used.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(data.GetChestChanceForBet(4), 1);
    ChestsBetData unique = OneRow(4, {0, 0, 0, 0, 0, 1});
    for (int i = 0; i < 50; ++i) EXPECT_EQ(unique.GetChestChanceForBet(4), 6);
}

// The answer is the highest place with a chance above zero, and gaps do not stop the search: 0.2,
// 0, 0.3, 0, 0.5, 0 gives 5. A row of zeros gives 1 rather than 0, which keeps 0 for an unknown
// tier.
TEST(ChestsBetData, BestKindIsTheRarestWithAChance) {
    struct Case {
        ChestsBetData::Chance chance;
        int best;
    };
    for (const Case& c :
         {Case{{0.5, 0.3, 0, 0, 0, 0}, 2}, Case{{0, 0, 0, 0, 0, 0.1}, 6}, Case{{0, 0, 0, 0, 0, 0}, 1},
          Case{{0.2, 0, 0.3, 0, 0.5, 0}, 5}, Case{{0.9, 0, 0, 0.1, 0, 0}, 4}, Case{{0.9, 0, 0.1, 0, 0, 0}, 3}})
        EXPECT_EQ(OneRow(1, c.chance).GetMaxChestChanceForBet(1), c.best);
}

// Each getter adds its own share to the ones before it: 0.4, then 0.7, 0.9 and 0.96. The getter
// for unique is the exception and returns its bare share of 0.04, so it must not be compared as a
// running threshold.
TEST(ChestsRewardsData, MaterialThresholdsAreCumulative) {
    ChestsRewardsData::MaterialsData chest;
    chest.common = 0.4;
    chest.uncommon = 0.3;
    chest.rare = 0.2;
    chest.legendary = 0.06;
    chest.unique = 0.04;
    EXPECT_FLOAT_EQ(chest.GetCommonMaterialProbability(), 0.4f);
    EXPECT_FLOAT_EQ(chest.GetUncommonMaterialProbability(), 0.7f);
    EXPECT_FLOAT_EQ(chest.GetRareMaterialProbability(), 0.9f);
    EXPECT_FLOAT_EQ(chest.GetLegendaryMaterialProbability(), 0.96f);
    EXPECT_FLOAT_EQ(chest.GetUniqueOnlyMaterialProbability(), 0.04f);
}

// The index is the run of digits straight after the underscore, and text behind it is ignored. No
// digits, or a number too large for an int, gives -1.
TEST(CollectionData, CollectionIndexFromId) {
    struct Case {
        const char* id;
        int index;
    };
    for (Case c :
         {Case{"collection_7", 7}, Case{"collection_12", 12}, Case{"collection_3_extra", 3}, Case{"collection_", -1},
          Case{"collection", -1}, Case{"collection_x", -1}, Case{"", -1}, Case{"collection_99999999999", -1}}) {
        CollectionData data;
        data.collection_id = c.id;
        EXPECT_EQ(data.GetCollectionIndex(), c.index) << c.id;
    }
}

TEST(StoreData, ProductIdsForThePlatformInStoreOrder) {
    StoreData store;
    store.gems = {GemsItem{1, "g1", 10, 0.99, "a.gems1", "i.gems1", ""},
                  GemsItem{2, "g2", 50, 4.99, "a.gems2", "i.gems2", ""}};
    store.bundles.push_back({1, "b", 1, 1, 1, 0, 2, "a.bundle", "i.bundle", ""});
    store.daily_bundles.push_back({1, "d", 1, 1, 1, "a.daily", "i.daily", 1.99, 50});
    store.welcome_packs.push_back({1, "w", 1, 1, 1, "a.welcome", "i.welcome", 2.99, 60, 70});
    // Coins are filled in to show that they add nothing to either list below.
    store.coins.push_back({1, "c", "c", 100, 10, ""});
    EXPECT_EQ(store.GetStoreItemsIdList(StoreData::Platform::Android),
              (std::vector<std::string>{"a.gems1", "a.gems2", "a.bundle", "a.daily", "a.welcome"}));
    EXPECT_EQ(store.GetStoreItemsIdList(StoreData::Platform::IPhone),
              (std::vector<std::string>{"i.gems1", "i.gems2", "i.bundle", "i.daily", "i.welcome"}));
    EXPECT_TRUE(store.GetStoreItemsIdList(StoreData::Platform::Other).empty());
}

TEST(SettingsText, NumbersInTheInvariantForm) {
    struct IntCase {
        const char* text;
        bool ok;
        int value;
    };
    // The whole text must be one number, apart from blanks around it and a single sign, so "4.5"
    // fails instead of giving 4. 3000000000 fails because it exceeds 2147483647.
    for (IntCase c : {IntCase{"4", true, 4}, IntCase{" 12 ", true, 12}, IntCase{"-3", true, -3}, IntCase{"+5", true, 5},
                      IntCase{"", false, 0}, IntCase{"x", false, 0}, IntCase{"4.5", false, 0}, IntCase{"2;4", false, 0},
                      IntCase{"3000000000", false, 0}, IntCase{"+-1", false, 0}}) {
        int value = 0;
        EXPECT_EQ(SettingsText::ParseInt(c.text, value), c.ok) << c.text;
        // The value is compared after a success alone; what a failed parse leaves in it is not
        // fixed here.
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
    struct FloatCase {
        const char* text;
        bool ok;
        float value;
    };
    // "4,25" must fail rather than stop at the comma and give 4. "nan" and "inf" are refused
    // although the C library's own float parsing accepts them.
    for (FloatCase c : {FloatCase{"4.25", true, 4.25f}, FloatCase{"5", true, 5.0f}, FloatCase{" .5", true, 0.5f},
                        FloatCase{"1e1", true, 10.0f}, FloatCase{"4,25", false, 0}, FloatCase{"nan", false, 0},
                        FloatCase{"inf", false, 0}, FloatCase{"", false, 0}, FloatCase{"4.2.1", false, 0}}) {
        float value = 0;
        EXPECT_EQ(SettingsText::ParseFloat(c.text, value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_FLOAT_EQ(value, c.value) << c.text;
        }
    }
}

TEST(SettingsText, LocaleDoesNotChangeTheDecimalPoint) {
    // Under a comma-decimal locale a locale-following parser would read "4.25" as 4.
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // The returned pointer may be overwritten by the next setlocale call, so the name is copied
    // before switching.
    std::string saved = previous ? previous : "C";
    bool switched = std::setlocale(LC_ALL, "de_DE.UTF-8") || std::setlocale(LC_ALL, "fr_FR.UTF-8");
    float value = 0;
    EXPECT_TRUE(SettingsText::ParseFloat("4.25", value));
    EXPECT_FLOAT_EQ(value, 4.25f);
    // The locale belongs to the whole process and has to be restored before the skip below, which
    // leaves the test at once.
    std::setlocale(LC_ALL, saved.c_str());
    if (!switched) GTEST_SKIP() << "no comma-decimal locale installed";
}

TEST(VariableDaubSpeedData, InitSkipsBadTextsAndStartsEmpty) {
    VariableDaubSpeedData data;
    // Three of the seven texts are usable: "(1,5)", "3,4.25" without brackets, and "(5, 3.5 )"
    // with blanks. The others are dropped whole, so no half-read row appears.
    data.roundsSpeedValues = {"(1,5)", "(2;4)", "3,4.25", "", "(x,1)", "(4,slow)", "(5, 3.5 )"};
    // A leftover row for round 99 proves that Init clears the list before filling it; the second
    // Init below proves the same for its own rows.
    data.roundsSpeed.push_back({99, 1.0f});
    engine::Log::ClearRecent();
    data.Init();
    ASSERT_EQ(data.roundsSpeed.size(), 3u);
    EXPECT_EQ(data.roundsSpeed[0].roundNumber, 1);
    EXPECT_FLOAT_EQ(data.roundsSpeed[0].daubSpeed, 5.0f);
    EXPECT_EQ(data.roundsSpeed[1].roundNumber, 3);
    EXPECT_FLOAT_EQ(data.roundsSpeed[1].daubSpeed, 4.25f);
    EXPECT_EQ(data.roundsSpeed[2].roundNumber, 5);
    EXPECT_FLOAT_EQ(data.roundsSpeed[2].daubSpeed, 3.5f);
    EXPECT_TRUE(engine::Log::Contains("\"(2;4)\""));
    EXPECT_TRUE(engine::Log::Contains("\"(4,slow)\""));
    data.Init();
    EXPECT_EQ(data.roundsSpeed.size(), 3u);
}

// Numbers are stored in order until one fails, and the remaining places stay 0: "(1,x,3,4)" gives
// 1, 0, 0, 0 because 3 and 4 are no longer read. A fifth number is ignored without a warning.
TEST(VariableGuaranteedDaubData, ParseV2KeepsWhatWasReadBeforeAFailure) {
    struct Case {
        const char* text;
        std::array<int, 4> numbers;
        bool warns;
    };
    for (const Case& c :
         {Case{"(2,3,3,4)", {2, 3, 3, 4}, false}, Case{"2,3,3,4", {2, 3, 3, 4}, false},
          Case{"(1,2)", {1, 2, 0, 0}, true}, Case{"(1,2,3,4,5)", {1, 2, 3, 4}, false},
          Case{"(1,x,3,4)", {1, 0, 0, 0}, true}, Case{"", {0, 0, 0, 0}, true}, Case{"(1;2;3;4)", {0, 0, 0, 0}, true},
          Case{"( 5, 6 ,7,8 )", {5, 6, 7, 8}, false}, Case{"(1,2.5,3,4)", {1, 0, 0, 0}, true}}) {
        SCOPED_TRACE(c.text);
        engine::Log::ClearRecent();
        std::vector<VariableGuaranteedDaubData::RoundData> out;
        // The same text goes into both columns, so both arrays must come out equal. The row is
        // kept even when its texts are bad.
        VariableGuaranteedDaubData::ParseV2({{3, c.text, c.text}}, out);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].roundNumber, 3);
        EXPECT_EQ(out[0].withPowerups, c.numbers);
        EXPECT_EQ(out[0].withoutPowerups, c.numbers);
        EXPECT_EQ(engine::Log::Contains(std::string("\"") + c.text + "\""), c.warns);
    }
}

TEST(VariableGuaranteedDaubData, ParseV2AppendsAndInitRebuilds) {
    // The list starts with one element, so two appended rows make three and the second of them
    // lands at index 2.
    std::vector<VariableGuaranteedDaubData::RoundData> out(1);
    VariableGuaranteedDaubData::ParseV2({{1, "(1,1,1,1)", "(2,2,2,2)"}, {2, "(3,3,3,3)", "(4,4,4,4)"}}, out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[2].roundNumber, 2);
    EXPECT_EQ(out[2].withoutPowerups, (std::array<int, 4>{4, 4, 4, 4}));

    VariableGuaranteedDaubData data;
    data.newInstallsRounds = {{1, "(6,6,7,7)", "(7,7,8,8)"}};
    data.roundsAfterPurchaseRounds = {{1, "(1,1,1,1)", "(1,1,1,1)"}, {2, "(2,2,2,2)", "(2,2,2,2)"}};
    data.Init();
    // Running Init twice must give the same sizes as once, unlike ParseV2, which appends.
    data.Init();
    ASSERT_EQ(data.newInstalls.size(), 1u);
    EXPECT_EQ(data.newInstalls[0].withPowerups, (std::array<int, 4>{6, 6, 7, 7}));
    EXPECT_EQ(data.roundsAfterPurchase.size(), 2u);
    EXPECT_TRUE(data.playerLoginAfterDays.empty());
    EXPECT_TRUE(data.roundsWithoutBingos.empty());
}

}  // namespace
