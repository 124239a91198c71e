/*
 * Checks how experience points turn into a level, what each level pays, and when the manager
 * becomes ready. The fixture supplies a store and an engine; tests set the XP and stored level in
 * the store, call the manager, and read level and tickets back from the store. The settings in
 * force are the manager's own copy, so changing the fixture's curve has no effect until it is
 * assigned again. Later tests drive the level-up sequence of check, then register, and the
 * start-up that waits on other objects.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "core/GlobalVars.h"
#include "core/MyUtilities.h"
#include "core/PlayerLevelManager.h"
#include "core/ServerDataDownloader.h"
#include "core/StoreFixture.h"
#include "platform/headless/HeadlessAnalytics.h"
#include "platform/services.h"

using engine::AnalyticsParameter;

namespace {

// With these settings the steps between levels are 100, 150, 205, 265, 333 and then 405 for ever,
// which gives the running totals 100, 250, 455, 720, 1053, 1458, 1863 and 2268 used in the tests
// below.
XpLevelVariablesData ExampleCurve() {
    XpLevelVariablesData v;
    v.xp_base = 100;
    v.level_increment = 50;
    v.exponent = 1.1;
    v.flattening_level = 8;
    v.reward_base = 10;
    v.reward_level_increment = 5;
    return v;
}

// The base fixture must be set up first, because the manager is added to the engine it provides.
class PlayerLevelTest : public StoreFixture {
  protected:
    PlayerLevelManager* levels = nullptr;
    XpLevelVariablesData curve = ExampleCurve();

    void SetUp() override {
        StoreFixture::SetUp();
        levels = Add<PlayerLevelManager>("PlayerLevelManager");
        levels->playerLevelManagerVerboseMode = false;
        levels->xpLevelVariables = curve;
    }
    void TearDown() override {
        // The configured globals are static and outlive the engine; without this reset the live
        // environment chosen by one test would carry over into the next.
        GlobalVars::configured = {};
        StoreFixture::TearDown();
    }
};

TEST_F(PlayerLevelTest, RequirementsFollowTheCurveAndFlatten) {
    // Entry 0 is padding so that the index equals the level; level 1 needs no XP.
    const int expected[] = {0, 0, 100, 250, 455, 720, 1053, 1458, 1863, 2268};
    for (int level = 1; level <= 9; ++level) EXPECT_EQ(levels->GetRequiredXpForLevel(level), expected[level]) << level;
}

TEST_F(PlayerLevelTest, CacheGivesTheSameAnswersInAnyOrder) {
    // The order mixes repeats, jumps ahead and steps back, so an answer must not depend on which
    // levels were asked for earlier.
    const int order[] = {5, 6, 5, 9, 2, 8, 7, 7, 3, 4, 6};
    const int expected[] = {0, 0, 100, 250, 455, 720, 1053, 1458, 1863, 2268};
    for (int level : order) EXPECT_EQ(levels->GetRequiredXpForLevel(level), expected[level]) << level;
}

TEST_F(PlayerLevelTest, FlatteningAtOrBelowFourStopsGrowthFromLevelFive) {
    curve.flattening_level = 0;
    levels->xpLevelVariables = curve;
    // need: 100, 150, 205, then 205 for ever
    EXPECT_EQ(levels->GetRequiredXpForLevel(4), 455);
    EXPECT_EQ(levels->GetRequiredXpForLevel(5), 660);
    EXPECT_EQ(levels->GetRequiredXpForLevel(6), 865);
}

// The expected rewards fit 5 * (level - 1): 5 for level 2, 10 for level 3, 45 for level 10. The
// level-up reward is that of the level about to be reached, so a stored level of 9 pays the 45 of
// level 10.
TEST_F(PlayerLevelTest, RewardsByLevel) {
    EXPECT_EQ(levels->GetLevelReward(2), 5);
    EXPECT_EQ(levels->GetLevelReward(3), 10);
    EXPECT_EQ(levels->GetLevelReward(10), 45);
    store->level = 9;
    EXPECT_EQ(levels->GetLevelUpReward(), 45);
}

// A level counts as reached here only when the XP exceeds its requirement. For 2000 XP the player
// lies between 1863 (level 8) and 2268 (level 9), so a stored level 3 rises to 8 and the rewards
// of levels 4 to 8 are paid, 125 tickets in all.
TEST_F(PlayerLevelTest, LevelFromXpTable) {
    struct Case {
        int xp;
        int storedLevel;
        int expectedLevel;
        int ticketsGained;
    } cases[] = {
        {0, 1, 1, 0},
        {99, 1, 1, 0},
        {100, 1, 1, 0},  // exactly req(2): placed below, the next check finds the level-up
        {101, 1, 2, 5},
        {455, 1, 3, 5 + 10},  // levels 2 and 3 paid
        {2000, 3, 8, 15 + 20 + 25 + 30 + 35},
        {300, 6, 6, 0},  // a curve that puts the player lower never demotes
    };
    for (const Case& c : cases) {
        store->nXps = c.xp;
        store->level = c.storedLevel;
        store->nBingoTickets = 100;
        levels->CalculateCurrentPlayerLevel();
        EXPECT_EQ(store->level, c.expectedLevel) << c.xp;
        EXPECT_EQ(store->nBingoTickets, 100 + c.ticketsGained) << c.xp;
    }
}

// Settings whose per-level need is zero or negative never reach the XP; the search must still end.
// The bound a fetched record is checked against: the level the XP covers, and no level at all for XP
// beyond what the game's levels require.
TEST(PlayerLevelCurveTest, HighestLevelReachedByXp) {
    const XpLevelVariablesData curve = ExampleCurve();
    const std::pair<int, std::optional<int>> table[] = {
        {0, 1}, {99, 1}, {100, 2}, {454, 3}, {455, 4}, {2267, 8}, {2268, 9}, {std::numeric_limits<int>::max(), {}}};
    for (const auto& [xp, level] : table) EXPECT_EQ(PlayerLevelManager::HighestLevelReached(curve, xp), level) << xp;
    XpLevelVariablesData flat;  // settings that never rise bound nothing
    EXPECT_EQ(PlayerLevelManager::HighestLevelReached(flat, 5000), PlayerLevelManager::MAX_COMPUTED_LEVEL);
}

// A requirement that stops rising would otherwise keep the search going for ever. With steps 100,
// 40 and -20 the totals are 100, 140 and 120, so the search stops at level 3 however much XP there
// is.
TEST_F(PlayerLevelTest, LevelSearchEndsOnCurvesThatStopRising) {
    struct Case {
        int xpBase;
        int increment;
        double exponent;
        int flattening;
        int xp;
        int expectedLevel;
    } cases[] = {
        {0, 0, 1.0, 8, 500, 1},         {-10, 0, 1.0, 8, 500, 1},
        {100, 0, 1.0, 0, 50, 1},         // flat but positive: reached normally
        {100, -60, 1.0, 0, 1000000, 3},  // need 100, 40, then -20: the last rising level is 3
        {100, -50, 1.0, 3, 1000000, 3},  // need 100, 50, then 0
    };
    for (const Case& c : cases) {
        curve = {};
        curve.xp_base = c.xpBase;
        curve.level_increment = c.increment;
        curve.exponent = c.exponent;
        curve.flattening_level = c.flattening;
        levels->xpLevelVariables = curve;
        // One manager serves every row, so the level it calculated last is set back together with
        // the new curve.
        levels->lastCalculatedLevel = 0;
        store->nXps = c.xp;
        store->level = 1;
        levels->CalculateCurrentPlayerLevel();
        EXPECT_EQ(store->level, c.expectedLevel) << c.xpBase << "/" << c.increment;
    }
}

// An "xp_variables" file of zeros places every player at level 1; the stored level stays.
TEST_F(PlayerLevelTest, AFlatCurveNeverDemotesTheStoredLevel) {
    levels->xpLevelVariables = {};
    store->nXps = 4000;
    store->level = 7;
    store->nBingoTickets = 100;
    levels->CalculateCurrentPlayerLevel();
    EXPECT_EQ(store->level, 7);
    EXPECT_EQ(store->nBingoTickets, 100);
}

// Exactly 455 XP places the player at level 3, since the calculation wants more than the
// requirement, while the check accepts equality and so finds level 4. Registering stores the new
// level, clears the pending flag and reports the 15 tickets of level 4.
TEST_F(PlayerLevelTest, CheckFindsOneLevelAtATimeAndRegisterMovesOn) {
    engine::HeadlessAnalytics analytics;
    engine::Services::Set<engine::Analytics>(&analytics);
    GlobalVars::configured.bingoGameEnv = BingoGameEnv::live;
    Add<GlobalVars>("GlobalVars");
    engine.Step(0.016f);

    store->nXps = 455;
    store->level = 1;
    levels->CalculateCurrentPlayerLevel();
    ASSERT_EQ(store->level, 3);
    levels->CheckForLevelUp();
    EXPECT_TRUE(levels->HasPendingLevelUp());
    EXPECT_EQ(levels->GetNextLevel(), 4);

    levels->RegisterLevelUp();
    EXPECT_FALSE(levels->pendingLevelUp);
    EXPECT_EQ(store->level, 4);
    ASSERT_FALSE(analytics.events.empty());
    EXPECT_EQ(analytics.events.back().name, "level_up");
    EXPECT_EQ(analytics.events.back().parameters, (std::vector{AnalyticsParameter::Integer("level", 4),
                                                               AnalyticsParameter::Integer("amount_collected", 15)}));

    store->nXps = 5000;  // covers several levels: one per check
    levels->CheckForLevelUp();
    EXPECT_EQ(levels->GetNextLevel(), 5);
    levels->RegisterLevelUp();
    EXPECT_EQ(store->level, 5);
    // Level 6 needs 1053 XP, so at level 5 a total of 700 must not raise the flag.
    store->nXps = 700;
    levels->pendingLevelUp = false;
    levels->CheckForLevelUp();
    EXPECT_FALSE(levels->pendingLevelUp);
}

// Opens the conditions one at a time: first no downloader, then one without data, then data
// without a login. The stored level stays 1 until the login is complete too; only then do the 455
// XP place the player at level 3.
TEST_F(PlayerLevelTest, StartUpWaitsForSettingsAndLogin) {
    store->nXps = 455;
    store->level = 1;
    store->loginCompleted = false;
    for (int i = 0; i < 3; ++i) engine.Step(0.016f);
    EXPECT_FALSE(levels->isReady);
    // Without a backend the downloader's own steps fail: only its flag and record matter here.
    auto* downloader = Add<ServerDataDownloader>("ServerDataDownloader");
    for (int i = 0; i < 3; ++i) engine.Step(0.016f);
    EXPECT_FALSE(levels->isReady);
    downloader->xpLevelVariablesData = curve;
    downloader->dataLoadCompleted = true;
    for (int i = 0; i < 3; ++i) engine.Step(0.016f);
    EXPECT_FALSE(levels->isReady);
    EXPECT_EQ(store->level, 1);
    store->loginCompleted = true;
    engine.Step(0.016f);
    engine.Step(0.016f);
    EXPECT_TRUE(levels->isReady);
    EXPECT_EQ(store->level, 3);
}

// Levels of zero and below cost nothing. The steps grow at first, 120 from level 1 to 2 and 144
// from 2 to 3, but around level 100 they are constant at 2472.
TEST(MyUtilitiesTest, OlderFormula) {
    EXPECT_EQ(MyUtilities::CalculateXpsForNextLevel(0), 0);
    EXPECT_EQ(MyUtilities::CalculateXpsForNextLevel(-3), 0);
    EXPECT_EQ(MyUtilities::CalculateXpsForNextLevel(1), 20);
    EXPECT_EQ(MyUtilities::CalculateXpsForNextLevel(2), 140);
    EXPECT_EQ(MyUtilities::CalculateXpsForNextLevel(3), 284);
    EXPECT_EQ(MyUtilities::CalculateXpsForNextLevel(101) - MyUtilities::CalculateXpsForNextLevel(100), 2472);
    EXPECT_EQ(MyUtilities::CalculateXpsForNextLevel(102) - MyUtilities::CalculateXpsForNextLevel(101), 2472);
}

}  // namespace
