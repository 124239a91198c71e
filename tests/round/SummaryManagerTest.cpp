/*
 * Checks how a finished round's daubs, bingos and rewards are totalled and credited to the player
 * record. The round totals are static, so the fixture resets them before each case and replaces
 * the service hooks with recorders that append to one `calls` list, which makes the order of the
 * calls testable. A case fills the totals, lets SetGameOver work out the experience, and then
 * SubmitFinalScore pays the record and notifies the services.
 */
#include <gtest/gtest.h>

#include <limits>

#include "RoundFixture.h"
#include "core/MasterDataSaver.h"
#include "round/CallListGenerator.h"
#include "round/SummaryManager.h"

namespace {

class SummaryTest : public RoundFixture {
  protected:
    void SetUp() override {
        RoundFixture::SetUp();
        // The experience prices the expected sums rest on: 100 for a bingo and 2 for a daub.
        records.roundXpData = RoundXpData{100, 2, 0};
        roundServices.registerPostBingoChestOpen = [this](int n) {
            calls.push_back("missions.chests " + std::to_string(n));
        };
        roundServices.setOpenedChests = [this](int n) { calls.push_back("chestLimit " + std::to_string(n)); };
        roundServices.updatePostBingoProgress = [this] { calls.push_back("missions.progress"); };
        roundServices.submitCollectedTournamentPoints = [this](int n) {
            calls.push_back("tournament " + std::to_string(n));
        };
        roundServices.setLastRoundBingosCount = [this](int n) { calls.push_back("rateUs " + std::to_string(n)); };
        player.level = 7;
        // The totals are static members, so without this a case would start with what the one
        // before it left behind.
        SummaryManager::ResetSummary();
    }
};

// Two bingos and three daubs give 2 * 100 + 3 * 2 = 206 experience. The two chest kinds are
// reported as one sum, 1 + 1 = 2.
TEST_F(SummaryTest, FinalScoreCreditsInTheFixedOrder) {
    Params(3, 2);
    SummaryManager::IncreaseDaubs(1);
    SummaryManager::IncreaseDaubs(2);
    SummaryManager::IncreaseDaubs(2);
    SummaryManager::RegisterNewBingo(2);
    SummaryManager::nCoins = 50;
    SummaryManager::nBingoTickets = 3;
    SummaryManager::woodenChestCount = 1;
    SummaryManager::goldenChestCount = 1;
    SummaryManager::nTournamentPoints = 900;
    SummaryManager::SetGameOver();
    CallListGenerator::Awake1();
    // Needed so that the check at the end proves the submit cleared the list, not that it was
    // never made.
    ASSERT_TRUE(CallListGenerator::IsCallListMade());
    // The record is credited before any feature hears of the round, and the save comes last.
    roundServices.logEvent = [this](const std::string& name, const std::vector<RoundEventParameter>&) {
        // Reads the record at the moment of the event, so "xp=206" in the expected list shows the
        // credit came first.
        calls.push_back(name + " xp=" + std::to_string(player.nXps));
    };
    const int coinsBefore = player.nCoins;

    SummaryManager::SubmitFinalScore();

    EXPECT_EQ(calls, (std::vector<std::string>{"finish_round xp=206", "missions.chests 2", "chestLimit 2",
                                               "missions.progress", "tournament 900", "rateUs 2", "save"}));
    EXPECT_EQ(player.nCoins, coinsBefore + 50);
    EXPECT_EQ(player.level, 7);
    EXPECT_EQ(player.cardBingoed, 2);
    EXPECT_EQ(player.daubs, 3);
    EXPECT_EQ(SummaryManager::daubsString, "(1,2,0)");
    EXPECT_FALSE(CallListGenerator::IsCallListMade());
}

// Every sum on the record stops at the int range: huge settings values pay the most there is, never a
// wrapped total that the save then clamps to nothing.
TEST_F(SummaryTest, SumsSaturateInsteadOfWrapping) {
    constexpr int kMax = std::numeric_limits<int>::max();
    records.roundXpData = RoundXpData{kMax, kMax, 0};
    Params(4, 6);
    for (int i = 0; i < 3; ++i) SummaryManager::IncreaseDaubs(1);
    SummaryManager::IncreaseDaubs(4);
    // The first call sets the factor to 2 and each later one doubles it, so the 31st would reach
    // 2^31, one past the int range; the remaining calls must leave it at the maximum.
    for (int i = 0; i < 40; ++i) SummaryManager::AddXpMultiplier(4, 2);
    SummaryManager::RegisterNewBingo(3);
    SummaryManager::nCoins = kMax;
    SummaryManager::nBingoTickets = kMax;
    SummaryManager::SetGameOver();
    EXPECT_EQ(SummaryManager::nXps, kMax);
    EXPECT_EQ(SummaryManager::xpMultiplierCard4, kMax);

    // Starting above zero makes each payment overflow: 2100 plus the maximum would wrap to a
    // negative number.
    player.nCoins = 2100;
    player.nXps = kMax - 5;
    player.nBingoTickets = 100;
    player.daubs = kMax;
    SummaryManager::SubmitFinalScore();
    EXPECT_EQ(player.nCoins, kMax);
    EXPECT_EQ(player.nXps, kMax);
    EXPECT_EQ(player.nBingoTickets, kMax);
    EXPECT_EQ(player.daubs, kMax);
    player.EnsurePropervalues();
    EXPECT_EQ(player.nCoins, kMax);
}

TEST_F(SummaryTest, RoundWithoutChestsSkipsTheChestCountersAndSendsZero) {
    Params(1, 1);
    SummaryManager::SetGameOver();
    SummaryManager::SubmitFinalScore();
    // The recorded texts of both chest services contain "chest", so a single search covers the
    // two.
    for (const auto& c : calls) EXPECT_EQ(c.find("chest"), std::string::npos) << c;
    ASSERT_EQ(events.back(), "finish_round");
    // The event's parameters are checked by position, so adding or moving one in the event breaks
    // these indexes.
    const auto& p = eventParameters.back();
    ASSERT_EQ(p.size(), 12u);
    EXPECT_EQ(p[6].name, "chests_amount");
    EXPECT_EQ(std::get<std::int64_t>(p[6].value), 0);
    EXPECT_EQ(p[11].name, "daubs_per_card");
}

// A card's factor applies to all its daubs, including those made before it was raised: card 1 has
// 2 daubs at factor 2 * 2 = 4, card 2 has 1 daub without a factor, so 2 * (2 * 4 + 1) = 18. Daubs
// and a second game over after the first must not change that.
TEST_F(SummaryTest, XpFactorCountsEveryDaubOfTheCardAndGameOverRunsOnce) {
    Params(2, 1);
    SummaryManager::IncreaseDaubs(1);
    SummaryManager::AddXpMultiplier(1, 2);
    SummaryManager::IncreaseDaubs(1);
    SummaryManager::AddXpMultiplier(1, 2);
    SummaryManager::IncreaseDaubs(2);
    SummaryManager::IncreaseDaubs(9);  // only in the total
    SummaryManager::SetGameOver();
    EXPECT_EQ(SummaryManager::nXps, 2 * (2 * 4 + 1));
    EXPECT_EQ(SummaryManager::nDaubsTotal, 4);
    SummaryManager::IncreaseDaubs(2);
    SummaryManager::SetGameOver();
    EXPECT_EQ(SummaryManager::nXps, 18);
}

// The card count decides how many numbers are written, so the third card shows its 0; a count of
// five yields no text.
TEST_F(SummaryTest, DaubsTextByCardCount) {
    SummaryManager::nDaubsCard1 = 4;
    EXPECT_EQ(SummaryManager::DaubsText(1), "(4)");
    SummaryManager::nDaubsCard1 = 5;
    SummaryManager::nDaubsCard2 = 7;
    EXPECT_EQ(SummaryManager::DaubsText(3), "(5,7,0)");
    EXPECT_EQ(SummaryManager::DaubsText(5), "");
}

// Resetting the round state must also restore the summary's statics, to their declared values and
// not simply to zero, as the ticket cost of 2 shows.
TEST_F(SummaryTest, NewRunStartsFromClassInitialValues) {
    SummaryManager::nBingos = 5;
    RoundState::ballCallLocked = true;
    RoundState::durationPerBallCall = 3;
    RoundState::ResetForNewRun();
    EXPECT_EQ(SummaryManager::nBingos, 0);
    EXPECT_EQ(SummaryManager::xpMultiplierCard1, 0);
    EXPECT_EQ(SummaryManager::nRoundTicketsCost, 2);
    EXPECT_FALSE(RoundState::ballCallLocked);
    EXPECT_FLOAT_EQ(RoundState::durationPerBallCall, 1.5f);
}

}  // namespace
