/*
 * Checks the jackpot part of a round: which bet and card count make it available and in which
 * size, how collected gems become a score, and when an event is reported. Each test gets a fresh
 * manager that already holds the reward table. Gems go in through OnGemCollected, and results are
 * read from the manager, from SummaryManager's static score and from the events the fixture
 * records.
 */
#include <gtest/gtest.h>

#include <string>

#include "RoundFixture.h"
#include "round/JackpotDataManager.h"
#include "round/SummaryManager.h"

namespace {

using Size = JackpotDataManager::JackpotSize;

// Every list pays n * scale for n gems, so the score shows which bet's list was used: 8 gems at
// bet 5 pay 8 * 30 = 240, while bet 6 would pay 320.
JackpotRewardsData Rewards() {
    JackpotRewardsData data;
    auto list = [](int scale) {
        std::vector<JackpotRewardsData::JackpotBetReward> l;
        for (int n = 1; n <= 8; ++n) l.push_back({n, n * scale});
        return l;
    };
    data.bet_1 = list(0);
    data.bet_2 = list(0);
    data.bet_3 = list(10);
    data.bet_4 = list(20);
    data.bet_5 = list(30);
    data.bet_6 = list(40);
    return data;
}

class JackpotTest : public RoundFixture {
  protected:
    void SetUp() override {
        RoundFixture::SetUp();
        jackpot = engine.CreateObject("JackpotDataManager")->AddComponent<JackpotDataManager>();
        jackpot->TakeRewards(Rewards());
    }
    JackpotDataManager* jackpot = nullptr;
};

struct AvailabilityCase {
    int bet;
    int cards;
    bool available;
    const char* message;
    Size size;
};

class JackpotAvailability : public JackpotTest, public ::testing::WithParamInterface<AvailabilityCase> {};

TEST_P(JackpotAvailability, ByBetTierAndCardCount) {
    const AvailabilityCase c = GetParam();
    // Params takes the card count first, GetJackpotSize the bet first. Both are ints, so swapped
    // arguments would still compile.
    Params(c.cards, c.bet);
    EXPECT_EQ(jackpot->IsAvailableForRound(), c.available);
    EXPECT_EQ(jackpot->GetUnavailableMessage(), c.message);
    EXPECT_EQ(JackpotDataManager::GetJackpotSize(c.bet, c.cards), c.size);
}

// Bets 0 and 7 lie just outside the six reward lists. In the rows with fewer than four cards the
// bet is high enough, so each refused row fails one condition only.
INSTANTIATE_TEST_SUITE_P(
    Table, JackpotAvailability,
    ::testing::Values(AvailabilityCase{2, 4, false, "Higher bet needed", Size::None},
                      AvailabilityCase{3, 4, true, "", Size::Minor}, AvailabilityCase{4, 4, true, "", Size::Major},
                      AvailabilityCase{5, 4, true, "", Size::Grand}, AvailabilityCase{6, 4, true, "", Size::Mega},
                      AvailabilityCase{6, 3, false, "4 Cards needed", Size::None},
                      AvailabilityCase{5, 1, false, "4 Cards needed", Size::None},
                      AvailabilityCase{0, 4, false, "Higher bet needed", Size::None},
                      AvailabilityCase{7, 4, false, "Higher bet needed", Size::None}),
    [](const ::testing::TestParamInfo<AvailabilityCase>& testCase) {
        return "Bet" + std::to_string(testCase.param.bet) + "Cards" + std::to_string(testCase.param.cards);
    });

TEST_F(JackpotTest, ANinthGemIsRefusedAndTheScoreIsTheRewardForTheGemsCollected) {
    int heard = 0;
    jackpot->SetGemCollectedListener([&] { ++heard; });
    for (int i = 0; i < 9; ++i) jackpot->OnGemCollected();
    EXPECT_EQ(jackpot->GetCollectedGemsAmount(), 8);
    EXPECT_EQ(heard, 8);
    EXPECT_TRUE(engine::Log::Contains("more than 8 gems collected, error!"));
    jackpot->CalculateScore(5);
    EXPECT_EQ(SummaryManager::jackpotScore, 240);

    // Passing nullptr also puts the gem count back to 0, so the same bet now scores 0.
    jackpot->SetGemCollectedListener(nullptr);
    EXPECT_EQ(jackpot->GetCollectedGemsAmount(), 0);
    jackpot->CalculateScore(5);
    EXPECT_EQ(SummaryManager::jackpotScore, 0);
}

TEST_F(JackpotTest, EventOnlyFromFiveGemsWithTheTicketCostOfTheRound) {
    Params(4, 4);
    records.betCardsCostDataObject = BetCardsCostData{{{1, 4, {10, 20, 30, 40}}}};
    for (int i = 0; i < 4; ++i) jackpot->OnGemCollected();
    jackpot->SubmitJackpotEvent();
    EXPECT_TRUE(events.empty());
    // Four gems were too few for an event; two more make six, the number that appears in the
    // event's name.
    for (int i = 0; i < 2; ++i) jackpot->OnGemCollected();
    jackpot->SubmitJackpotEvent();
    ASSERT_EQ(events, std::vector<std::string>{"jackpot_6_gems"});
    // The third parameter carries the ticket cost as a double: bet 4 takes the fourth value of the
    // row, 40.
    EXPECT_EQ(std::get<double>(eventParameters[0][2].value), 40.0);
    jackpot->OnGemCollected();
    jackpot->OnGemCollected();
    jackpot->SubmitJackpotEvent();
    EXPECT_EQ(events.back(), "jackpot_won");
}

}  // namespace
