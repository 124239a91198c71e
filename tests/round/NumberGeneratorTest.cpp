/*
 * Checks the generator that deals a bingo card of five columns, where column x draws from 15x + 1
 * to 15x + 15, either at random or with a requested number of cells taken from the round's call
 * list. Two fakes supply the length of the call list and the guaranteed amount, while the list
 * itself is static state of CallListGenerator. A test that wants guaranteed numbers therefore
 * seeds the random source, makes the call list and sets the amount before it builds the card.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/log.h"
#include "platform/random.h"
#include "round/CallListGenerator.h"
#include "round/NumberGenerator.h"
#include "round/RoundFakes.h"

namespace {

class NumberGeneratorTest : public ::testing::Test {
  protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    // The call list and the recent log are static and would carry over into the next test, so this
    // runs both before and after each one.
    void Reset() {
        callListLength.Uninstall();
        CallListGenerator::ResetForNewRun();
        guaranteedAmount.Uninstall();
        engine::Log::ClearRecent();
    }
    // Clears the previous list first, because one test makes many lists in a row, and installs the
    // length before Awake1 builds the new list.
    void MakeCallList(int length) {
        CallListGenerator::ResetForNewRun();
        callListLength.Install(length);
        CallListGenerator::Awake1();
    }
    FakeCallListLength callListLength;
    FakeGuaranteedNumbersAmount guaranteedAmount;
    // The grid is indexed column first. The centre can be left out because a guaranteed build
    // keeps 0 there, which lies in no column's range.
    static std::vector<int> NumberedCells(const NumberGenerator::Grid& grid, bool withCentre) {
        std::vector<int> numbers;
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y)
                if (withCentre || !(x == 2 && y == 2)) numbers.push_back(grid[x][y]);
        return numbers;
    }
    // Every number in its letter's range and none twice.
    static void ExpectValidCard(const NumberGenerator::Grid& grid, bool withCentre) {
        for (int x = 0; x < 5; ++x) {
            for (int y = 0; y < 5; ++y) {
                if (!withCentre && x == 2 && y == 2) continue;
                // Column 0 holds 1 to 15, column 2 holds 31 to 45 and column 4 holds 61 to 75.
                EXPECT_GE(grid[x][y], 15 * x + 1) << x << "," << y;
                EXPECT_LE(grid[x][y], 15 * x + 15) << x << "," << y;
            }
        }
        std::vector<int> numbers = NumberedCells(grid, withCentre);
        std::set<int> distinct(numbers.begin(), numbers.end());
        EXPECT_EQ(distinct.size(), numbers.size());
    }
    static bool Contains(const std::vector<int>& list, int n) {
        return std::find(list.begin(), list.end(), n) != list.end();
    }
};

TEST_F(NumberGeneratorTest, CardsAreValidAndGuaranteedNumbersAreCalledOverManyRounds) {
    for (int length : {10, 40, 75}) {
        // Amounts of 0 and below select the random build. A card has 24 cells besides the centre,
        // so 30 and 200 ask for more than it can hold.
        for (int amount : {-1, 0, 1, 3, 8, 24, 30, 200}) {
            for (std::uint32_t seed = 1; seed <= 60; ++seed) {
                // Seeding comes before the call list is made, so list and card are both
                // repeatable. The lengths differ by at most 65, less than 131, so no two pairs of
                // seed and length start from the same state.
                engine::Random::InitState(seed * 131 + static_cast<std::uint32_t>(length));
                MakeCallList(length);
                guaranteedAmount.Install(amount);
                NumberGenerator generator;
                const NumberGenerator::Grid grid = generator.GetOnBoardList();
                EXPECT_EQ(generator.GetGuaranteedNumbersAmount(), amount);
                SCOPED_TRACE(::testing::Message() << "length " << length << " amount " << amount << " seed " << seed);

                if (amount <= 0) {
                    // Random build: the centre holds an unused number of the N group.
                    ExpectValidCard(grid, true);
                    EXPECT_TRUE(generator.GetGuaranteedNumbers().empty());
                    continue;
                }
                ExpectValidCard(grid, false);
                EXPECT_EQ(grid[2][2], 0);

                const auto& calls = CallListGenerator::GetCallList();
                const auto& guaranteed = generator.GetGuaranteedNumbers();
                std::vector<int> onCard = NumberedCells(grid, false);
                int perGroup[5] = {};
                for (int n : guaranteed) {
                    EXPECT_TRUE(Contains(calls, n)) << n;
                    EXPECT_TRUE(Contains(onCard, n)) << n;
                    ++perGroup[NumberGenerator::GroupOf(n)];
                }
                // As many as were asked for, unless the call list ran out of numbers that fit.
                int fitting = 0;
                for (int x = 0; x < 5; ++x) {
                    int inCalls = static_cast<int>(std::count_if(
                        calls.begin(), calls.end(), [x](int n) { return NumberGenerator::GroupOf(n) == x; }));
                    // A column can use no more called numbers than it has free cells. If the calls
                    // held 7, 2, 6, 0 and 3 numbers by column, 5 + 2 + 4 + 0 + 3 = 14 would fit:
                    // asking for 24 then gives 14, and asking for 8 gives 8.
                    fitting += std::min(inCalls, x == 2 ? 4 : 5);
                    EXPECT_LE(perGroup[x], x == 2 ? 4 : 5);
                }
                EXPECT_EQ(static_cast<int>(guaranteed.size()), std::min(amount, fitting));
            }
        }
    }
}

TEST_F(NumberGeneratorTest, SeededRandomCardIsFiveDrawsPerColumn) {
    // After InitState(5) the card's generator is Rng(1589795765). Each column swaps place y with place
    // y + Below(15 - y) of its fifteen numbers in order, for y = 0..4, and keeps the first five.
    engine::Random::InitState(5);
    NumberGenerator generator;
    const NumberGenerator::Grid grid = generator.BuildRandomBoardList();
    // In the first column the draws are 6, 7, 8, 1 and 4. The first brings 7 to place 0, the
    // second brings 9 to place 1 and sends 2 to place 8, and the last picks place 4 + 4 = 8, which
    // brings that 2 back.
    const NumberGenerator::Grid expected = {
        {{7, 9, 11, 5, 2}, {17, 18, 27, 25, 19}, {35, 36, 43, 37, 44}, {58, 53, 50, 47, 59}, {66, 67, 71, 63, 69}}};
    EXPECT_EQ(grid, expected);
    // The same seed deals the same card.
    engine::Random::InitState(5);
    EXPECT_EQ(NumberGenerator().BuildRandomBoardList(), expected);
}

TEST_F(NumberGeneratorTest, ThirtyAskedOfAFullCallListFillsEveryNumberedCell) {
    engine::Random::InitState(5);
    MakeCallList(75);
    NumberGenerator generator;
    const NumberGenerator::Grid grid = generator.BuildGuaranteedBoardList(30);
    const auto& guaranteed = generator.GetGuaranteedNumbers();
    // With all 75 numbers called, each column can fill its free cells, which makes 4 * 5 + 4 = 24
    // although 30 were asked for.
    ASSERT_EQ(guaranteed.size(), 24u);
    for (int n : NumberedCells(grid, false)) EXPECT_TRUE(Contains(guaranteed, n)) << n;
}

TEST_F(NumberGeneratorTest, GuaranteedBuildWithNoCallListGivesARandomCard) {
    // The call list was never made: it holds no usable number.
    NumberGenerator generator;
    const NumberGenerator::Grid grid = generator.BuildGuaranteedBoardList(5);
    EXPECT_TRUE(generator.GetGuaranteedNumbers().empty());
    // The centre is left out of the check, as for other guaranteed builds, even though the numbers
    // here are random.
    ExpectValidCard(grid, false);
    EXPECT_TRUE(engine::Log::Contains("call list"));
}

TEST_F(NumberGeneratorTest, RebuildingACardStartsFromAnEmptyGrid) {
    // A second build on the same card used to find no free place and draw for ever.
    engine::Random::InitState(9);
    MakeCallList(75);
    guaranteedAmount.Install(24);
    NumberGenerator generator;
    // This card is dropped; it only leaves the generator with a filled grid. The count of 24 below
    // would also fail if its guaranteed numbers stayed in the list.
    generator.GetOnBoardList();
    const NumberGenerator::Grid second = generator.GetOnBoardList();
    ExpectValidCard(second, false);
    EXPECT_EQ(generator.GetGuaranteedNumbers().size(), 24u);
}

}  // namespace
