/*
 * Checks that settings are repaired in place: numbers are pulled into range, short lists are
 * filled up, and the default power-up stack is brought to exactly five. The log is cleared before
 * each test, so a message found in it comes from that test.
 */
#include <gtest/gtest.h>

#include "platform/log.h"
#include "round/RoundSettingsChecks.h"

namespace {

class SettingsChecks : public ::testing::Test {
  protected:
    void SetUp() override { engine::Log::ClearRecent(); }
};

TEST_F(SettingsChecks, BallCallsArePulledIntoOneToSeventyFive) {
    for (auto [given, safe] : {std::pair{0, 1}, {-3, 1}, {76, 75}, {30, 30}}) {
        GameplayData data;
        data.total_ball_calls = given;
        RoundSettingsChecks::CheckGameplayData(data);
        EXPECT_EQ(data.total_ball_calls, safe) << given;
    }
    EXPECT_TRUE(engine::Log::Contains("total_ball_calls 76 is outside 1-75"));
}

TEST_F(SettingsChecks, ShortListsAreFilledWithSafeValues) {
    BetCoinsData coins{{10, 20}};
    RoundSettingsChecks::CheckBetCoins(coins);
    EXPECT_EQ(coins.coin_bet, (std::vector<int>{10, 20, 0, 0, 0, 0}));

    BetCardsCostData cost{{{1, 2, {5, 8}}, {2, 3, {}}}};
    RoundSettingsChecks::CheckBetCardsCost(cost);
    // Unlike coins, missing ticket costs repeat the last value given, here 8. An empty list has
    // nothing to repeat and gets zeros.
    EXPECT_EQ(cost.tickets_cards_bet[0].tickets, (std::vector<int>{5, 8, 8, 8}));
    EXPECT_EQ(cost.tickets_cards_bet[1].tickets, (std::vector<int>{0, 0, 0, 0}));

    JackpotRewardsData jackpot;
    jackpot.bet_6 = {{1, 10}, {2, 20}};
    RoundSettingsChecks::CheckJackpotRewards(jackpot);
    ASSERT_EQ(jackpot.bet_6.size(), 8u);
    EXPECT_EQ(jackpot.bet_6[1].reward, 20);
    // Rows 3 to 8 are added with no reward, and the lists that were empty are filled in the same
    // way.
    EXPECT_EQ(jackpot.bet_6[7].reward, 0);
    EXPECT_EQ(jackpot.bet_1.size(), 8u);
    EXPECT_TRUE(engine::Log::Contains("coin_bet has 2 values"));
}

TEST_F(SettingsChecks, DefaultStackIsExactlyFiveAndTheRatingRangeIsNotEmpty) {
    PowerUpsData data;
    // The power-up rating divides by the width of this range, so equal ends would mean dividing by
    // zero.
    data.daub_power_bar_min_value = data.daub_power_bar_max_value = 10;
    for (auto [id, rarity] :
         {std::pair{"a", "regular"}, {"b", "regular"}, {"c", "good"}, {"d", "great"}, {"e", "epic"}}) {
        PowerUpsData::PowerUpData e;
        e.powerup_Id = id;
        e.rarity = rarity;
        data.powerups.push_back(e);
    }
    data.initial_powerups = {"a", "b"};
    RoundSettingsChecks::CheckPowerUpsData(data);
    EXPECT_NE(data.daub_power_bar_max_value, data.daub_power_bar_min_value);
    // Slots 3 to 5 take the first catalogue entries of their rarities not yet used.
    EXPECT_EQ(data.initial_powerups, (std::vector<std::string>{"a", "b", "c", "d", "e"}));

    // The sixth entry is cut off, since the stack has five slots.
    data.initial_powerups = {"a", "b", "c", "d", "e", "a"};
    RoundSettingsChecks::CheckPowerUpsData(data);
    EXPECT_EQ(data.initial_powerups.size(), 5u);
}

}  // namespace
