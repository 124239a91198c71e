/*
 * Checks how the 75 ball numbers are shuffled and split into a call list of a configured length
 * and an off-call list with the rest. The generator keeps its lists and length in static state, so
 * the fixture resets it before and after each test. Awake1 makes a list only if none is pending,
 * ClearCallListMade allows a new one, and ResetForNewRun also makes the length be read again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/log.h"
#include "platform/random.h"
#include "round/CallListGenerator.h"
#include "round/RoundFakes.h"

namespace {

class CallListGeneratorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        CallListGenerator::ResetForNewRun();
        engine::Log::ClearRecent();
    }
    void TearDown() override {
        callListLength.Uninstall();
        CallListGenerator::ResetForNewRun();
    }
    void UseLength(int length) { callListLength.Install(length); }
    FakeCallListLength callListLength;
};

TEST_F(CallListGeneratorTest, EveryShuffleIsAPermutationWithNoNumberInItsStartingPlace) {
    for (int length : {1, 30, 74, 75}) {
        // Without this reset the length from the previous pass would stay in force, since it is
        // read only once.
        CallListGenerator::ResetForNewRun();
        UseLength(length);
        for (std::uint32_t seed = 1; seed <= 300; ++seed) {
            engine::Random::InitState(seed);
            // Called directly because Awake1 would keep the first seed's list.
            CallListGenerator::MakeCallList();
            const auto& calls = CallListGenerator::GetCallList();
            const auto& off = CallListGenerator::GetOffCallList();
            ASSERT_EQ(static_cast<int>(calls.size()), length);
            ASSERT_EQ(static_cast<int>(off.size()), 75 - length);

            std::vector<int> all(calls.begin(), calls.end());
            all.insert(all.end(), off.begin(), off.end());
            std::set<int> distinct(all.begin(), all.end());
            ASSERT_EQ(distinct.size(), 75u) << "seed " << seed;
            ASSERT_EQ(*distinct.begin(), 1);
            ASSERT_EQ(*distinct.rbegin(), 75);
            ASSERT_NE(calls.front(), 1) << "seed " << seed;
            // Number k + 1 starts at place k, counted across both lists. With length 30, for
            // example, 31 must not be first in the off-call list.
            for (int k = 0; k < 75; ++k) ASSERT_NE(all[k], k + 1) << "seed " << seed << " position " << k;
        }
    }
}

TEST_F(CallListGeneratorTest, FullLengthCallsEveryNumber) {
    UseLength(75);
    engine::Random::InitState(7);
    CallListGenerator::Awake1();
    EXPECT_TRUE(CallListGenerator::GetOffCallList().empty());
    std::vector<int> calls = CallListGenerator::GetCallList();
    std::sort(calls.begin(), calls.end());
    for (int k = 0; k < 75; ++k) EXPECT_EQ(calls[k], k + 1);
}

TEST_F(CallListGeneratorTest, UnfinishedRoundKeepsItsListUntilTheScoreIsSubmitted) {
    UseLength(40);
    engine::Random::InitState(11);
    CallListGenerator::Awake1();
    // Held as a copy, so the later comparisons are against the old numbers.
    const std::vector<int> first = CallListGenerator::GetCallList();
    ASSERT_TRUE(CallListGenerator::IsCallListMade());

    // The round was quit: the next bingo screen plays the same numbers in the same order.
    CallListGenerator::Awake1();
    EXPECT_EQ(CallListGenerator::GetCallList(), first);

    CallListGenerator::ClearCallListMade();
    CallListGenerator::Awake1();
    EXPECT_NE(CallListGenerator::GetCallList(), first);
}

TEST_F(CallListGeneratorTest, LengthIsReadOnceAtFirstUse) {
    UseLength(20);
    CallListGenerator::Awake1();
    UseLength(50);
    CallListGenerator::ClearCallListMade();
    CallListGenerator::Awake1();
    // The length stays 20 although 50 is installed and a new list was made; only the reset below
    // lets 50 in.
    EXPECT_EQ(CallListGenerator::GetBallCallCount(), 20);
    EXPECT_EQ(CallListGenerator::GetCallList().size(), 20u);

    CallListGenerator::ResetForNewRun();
    CallListGenerator::Awake1();
    EXPECT_EQ(CallListGenerator::GetBallCallCount(), 50);
}

TEST_F(CallListGeneratorTest, LengthOutsideTheBallSetIsPulledInAndLogged) {
    struct Case {
        int configured;
        int expected;
        bool warned;
    };
    // Lengths are pulled into 1 to 75: -3 and 0 become 1, 76 and 500 become 75. The bounds
    // themselves pass without a warning.
    const Case cases[] = {{-3, 1, true}, {0, 1, true}, {1, 1, false}, {75, 75, false}, {76, 75, true}, {500, 75, true}};
    for (const Case& c : cases) {
        CallListGenerator::ResetForNewRun();
        // Otherwise the warning for 0 would still be in the log when the row for 1 expects none.
        engine::Log::ClearRecent();
        UseLength(c.configured);
        CallListGenerator::Awake1();
        EXPECT_EQ(CallListGenerator::GetBallCallCount(), c.expected) << c.configured;
        EXPECT_EQ(CallListGenerator::GetCallList().size() + CallListGenerator::GetOffCallList().size(), 75u);
        EXPECT_EQ(engine::Log::Contains("TotalBallCalls"), c.warned) << c.configured;
    }
}

}  // namespace
