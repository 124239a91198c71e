/*
 * Checks the cell states of one five-by-five bingo card: daubing, power-up reservations, line
 * scoring, power-up slots, initial items and the random pickers. The fixture seeds the random
 * generator, empties the log and calls Init before each test. Scoring follows a fixed order: daub
 * a cell, ask whether there is a bingo, count the new lines, then mark the cells of the listed
 * lines as bingoed. That last step belongs to the caller and is what stops a line from counting
 * twice. The closing test plays 500 seeded rounds and compares the running score with the number
 * of complete patterns after each daub.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "platform/log.h"
#include "platform/random.h"
#include "round/BingoCellsStateController.h"

namespace {

using Controller = BingoCellsStateController;
using DaubResult = Controller::DaubResult;
using Line = Controller::Line;

class CellStateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Random::InitState(42);
        engine::Log::ClearRecent();
        cells.Init();
    }

    // What the card does after a daub: count the new lines and mark the cells of every listed line.
    int DaubAndScore(int x, int y, bool powerUp = false) {
        // A refused daub, such as a tap on a reserved cell or a repeat, gives 0 before any line
        // check, so nothing is marked for it.
        if (cells.DaubCell(x, y, powerUp) != DaubResult::Daubed) return 0;
        if (!cells.CheckIfBingo()) return 0;
        // Counting must come before marking. The cell just daubed is not bingoed yet, so a line it
        // completes still has a cell that makes it new; marking first would hide the line from the
        // count.
        int n = cells.GetNewBingosCount();
        // The list also keeps the lines scored earlier in the round, so their cells are marked
        // again here, which leaves them bingoed as they were.
        for (const Line& line : cells.GetNewBingosCellsMap())
            for (CellPosition c : line) cells.SetBingoedCell(c.x, c.y);
        return n;
    }

    int DaubAll(const std::vector<CellPosition>& positions) {
        int total = 0;
        for (CellPosition p : positions) total += DaubAndScore(p.x, p.y);
        return total;
    }

    void DaubEverythingBut(const std::set<std::pair<int, int>>& keepOpen) {
        // Passing true gets the daub past reserved cells too. No line is marked, so the cells end
        // up daubed rather than bingoed, and the centre stays bingoed because a daub there only
        // reports a repeat.
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y)
                if (!keepOpen.count({x, y})) cells.DaubCell(x, y, true);
    }

    Controller cells;
};

TEST_F(CellStateTest, FreshCard) {
    EXPECT_FALSE(cells.CheckIfBingo());
    EXPECT_EQ(cells.CountValidBingo(), 0);
    EXPECT_TRUE(cells.IsAlreadyBingoed(2, 2));
    EXPECT_TRUE(cells.IsNonDaubedCell(0, 0));
    // Slots are numbered from 1 to 3, so the first free one on an untouched cell is 1, not 0.
    EXPECT_EQ(cells.GetEmptyPowerUpSlotIndex(0, 0), 1);
    EXPECT_EQ(cells.GetInitialItem(3, 3), InitialItem::None);
    // Fixed x = 2 lacks only four cells thanks to the centre; (2, 0) is its first open one.
    auto smart = cells.GetSmartCellPositionForBingo();
    ASSERT_TRUE(smart.has_value());
    EXPECT_EQ(*smart, CellPosition(2, 0));
}

TEST_F(CellStateTest, PatternsAreScannedInTableOrder) {
    const auto& p = Controller::Patterns();
    ASSERT_EQ(p.size(), 13u);
    EXPECT_EQ(p[0], (Line{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}));
    EXPECT_EQ(p[5], (Line{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}));
    EXPECT_EQ(p[10], (Line{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}));
    EXPECT_EQ(p[11], (Line{{4, 0}, {3, 1}, {2, 2}, {1, 3}, {0, 4}}));
    EXPECT_EQ(p[12], (Line{{0, 0}, {0, 4}, {4, 0}, {4, 4}}));
    // The masks the line checks test are the same patterns, in the same order.
    for (std::size_t i = 0; i < p.size(); ++i) {
        std::uint32_t mask = 0;
        // The table and the masks are matched by index: if a line moved in one but not in the
        // other, index i would name two different lines.
        for (CellPosition c : p[i]) mask |= Controller::CellBit(c.x, c.y);
        EXPECT_EQ(Controller::PatternMasks()[i], mask) << "pattern " << i;
    }
}

TEST_F(CellStateTest, LineThroughTheCentreScoresOnceMarked) {
    EXPECT_EQ(DaubAll({{0, 2}, {1, 2}, {3, 2}}), 0);
    // Daubed directly instead of through DaubAndScore, so that the line is complete but unmarked
    // and the effect of marking can be seen step by step.
    ASSERT_EQ(cells.DaubCell(4, 2, false), DaubResult::Daubed);
    ASSERT_TRUE(cells.CheckIfBingo());
    EXPECT_EQ(cells.GetNewBingosCount(), 1);
    ASSERT_EQ(cells.GetNewBingosCellsMap().size(), 1u);
    EXPECT_EQ(cells.GetNewBingosCellsMap()[0], (Line{{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}}));

    // Without the card's marking the same line would count again.
    EXPECT_EQ(cells.GetNewBingosCount(), 1);
    for (const Line& line : cells.GetNewBingosCellsMap())
        for (CellPosition c : line) cells.SetBingoedCell(c.x, c.y);
    // All five cells are bingoed now, so the line is no longer new. CountValidBingo counts
    // complete patterns whether or not they have been scored, hence 0 new but 1 valid.
    EXPECT_EQ(cells.GetNewBingosCount(), 0);
    EXPECT_EQ(cells.CountValidBingo(), 1);
}

TEST_F(CellStateTest, OneDaubCompletingARowAndTheDiagonalCountsTwoInTableOrder) {
    // These seven daubs leave both x = 0 and the diagonal waiting for (0, 0) alone. The four
    // corners do not join them, since (4, 0) stays open.
    EXPECT_EQ(DaubAll({{0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 1}, {3, 3}, {4, 4}}), 0);
    EXPECT_EQ(DaubAndScore(0, 0), 2);
    const auto& map = cells.GetNewBingosCellsMap();
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map[0], Controller::Patterns()[0]);   // fixed x = 0
    EXPECT_EQ(map[1], Controller::Patterns()[10]);  // diagonal
}

TEST_F(CellStateTest, FourCornersScoreOnce) {
    EXPECT_EQ(DaubAll({{0, 0}, {0, 4}, {4, 0}}), 0);
    EXPECT_EQ(DaubAndScore(4, 4), 1);
    EXPECT_EQ(cells.GetNewBingosCellsMap().back(), (Line{{0, 0}, {0, 4}, {4, 0}, {4, 4}}));
    // Row y = 0 now has (0, 0), (1, 0) and (4, 0), three of five, so nothing new completes and the
    // list must still hold just the corners.
    EXPECT_EQ(DaubAndScore(1, 0), 0);
    EXPECT_EQ(cells.GetNewBingosCellsMap().size(), 1u);
}

TEST_F(CellStateTest, PatternsWhoseCellsWereAllBingoedThroughOtherLinesNeverScore) {
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y) cells.SetBingoedCell(x, y);
    // A complete pattern is new only while at least one of its cells is not bingoed. With all 25
    // cells marked, the 13 patterns are complete yet none is new, and the finder has no unfinished
    // pattern to suggest a cell from.
    EXPECT_EQ(cells.GetNewBingosCount(), 0);
    EXPECT_TRUE(cells.GetNewBingosCellsMap().empty());
    EXPECT_EQ(cells.CountValidBingo(), 13);
    EXPECT_FALSE(cells.GetSmartCellPositionForBingo().has_value());
}

TEST_F(CellStateTest, LockedCellCountsForTheFinderButNotForALine) {
    cells.SetPowerUpLockedCell(2, 0);
    cells.SetPowerUpLockedCell(2, 1);
    // With two cells reserved and the centre bingoed, x = 2 lacks only (2, 3) and (2, 4) in the
    // finder's eyes, so the first of these is suggested instead of a reserved cell.
    EXPECT_EQ(*cells.GetSmartCellPositionForBingo(), CellPosition(2, 3));
    EXPECT_EQ(DaubAll({{2, 3}, {2, 4}}), 0);
    EXPECT_FALSE(cells.CheckIfBingo());
    // A tap cannot daub a reserved cell; the power-up can.
    EXPECT_EQ(cells.DaubCell(2, 0, false), DaubResult::Locked);
    EXPECT_TRUE(cells.IsPowerUpLockedCell(2, 0));
    // The line still waits for (2, 1), which is reserved but not daubed, so only the next power-up
    // daub scores.
    EXPECT_EQ(DaubAndScore(2, 0, true), 0);
    EXPECT_EQ(DaubAndScore(2, 1, true), 1);
}

TEST_F(CellStateTest, FinderPrefersTheEarlierPatternOnATieAndSkipsCompleteOnes) {
    // Fixed x = 2 complete; fixed x = 0 and fixed y = 0 each lack one cell: x = 0 comes first.
    for (int y : {0, 1, 3, 4}) cells.DaubCell(2, y, true);
    for (int y : {1, 2, 3, 4}) cells.DaubCell(0, y, true);
    for (int x : {1, 3, 4}) cells.DaubCell(x, 0, true);
    auto smart = cells.GetSmartCellPositionForBingo();
    ASSERT_TRUE(smart.has_value());
    // Column x = 2 lacks nothing, so a search for the fewest missing cells has to leave it out: it
    // would win with zero and have no open cell to offer.
    EXPECT_EQ(*smart, CellPosition(0, 0));
}

TEST_F(CellStateTest, DaubResults) {
    using S = Controller::CellState;
    struct Case {
        S before;
        bool powerUp;
        DaubResult result;
        // Exactly one of these four is true in each row, since a cell is in one state at a time.
        bool nonDaubed, daubed, bingoed, locked;
    };
    const Case cases[] = {
        {S::NonDaubed, false, DaubResult::Daubed, false, true, false, false},
        {S::NonDaubed, true, DaubResult::Daubed, false, true, false, false},
        {S::PowerUpLocked, false, DaubResult::Locked, false, false, false, true},
        {S::PowerUpLocked, true, DaubResult::Daubed, false, true, false, false},
        {S::Daubed, false, DaubResult::AlreadyDaubed, false, true, false, false},
        {S::Daubed, true, DaubResult::AlreadyDaubed, false, true, false, false},
        {S::Bingoed, false, DaubResult::AlreadyDaubed, false, false, true, false},
        {S::Bingoed, true, DaubResult::AlreadyDaubed, false, false, true, false},
    };
    for (const Case& c : cases) {
        // A new controller per row keeps the rows apart. Init is not called here, so construction
        // alone must leave (1, 3) open.
        Controller card;
        switch (c.before) {
            case S::NonDaubed: break;
            case S::PowerUpLocked: card.SetPowerUpLockedCell(1, 3); break;
            case S::Daubed: card.DaubCell(1, 3, false); break;
            case S::Bingoed: card.SetBingoedCell(1, 3); break;
        }
        SCOPED_TRACE(::testing::Message() << "before " << static_cast<int>(c.before) << " powerUp " << c.powerUp);
        // Only a tap on a reserved cell is answered with Locked, and it leaves the reservation in
        // place. That row is the one where the SetDaubedCell call below still has something to
        // daub.
        EXPECT_EQ(card.DaubCell(1, 3, c.powerUp), c.result);
        EXPECT_EQ(card.IsNonDaubedCell(1, 3), c.nonDaubed);
        EXPECT_EQ(card.IsDaubed(1, 3), c.daubed);
        EXPECT_EQ(card.IsAlreadyBingoed(1, 3), c.bingoed);
        EXPECT_EQ(card.IsPowerUpLockedCell(1, 3), c.locked);
        // SetDaubedCell is the power-up's daub: it takes a reserved cell, then reports every repeat.
        EXPECT_EQ(card.SetDaubedCell(1, 3), c.locked ? DaubResult::Daubed : DaubResult::AlreadyDaubed);
        EXPECT_EQ(card.SetDaubedCell(1, 3), DaubResult::AlreadyDaubed);
    }
}

TEST_F(CellStateTest, LockingOnlyReservesAnOpenCell) {
    cells.DaubCell(0, 0, false);
    // Reserving a cell that is already daubed or bingoed must be ignored; otherwise the cell would
    // drop out of lines that are complete or already scored.
    cells.SetPowerUpLockedCell(0, 0);
    EXPECT_TRUE(cells.IsDaubed(0, 0));
    cells.SetPowerUpLockedCell(2, 2);
    EXPECT_TRUE(cells.IsAlreadyBingoed(2, 2));
    cells.SetPowerUpLockedCell(1, 1);
    EXPECT_TRUE(cells.IsPowerUpLockedCell(1, 1));
    // The two queries differ on a reserved cell: IsDaubedOrMarked includes it, IsDaubedOrBingoed
    // does not. Swapping them would let a reservation stand in for a daub.
    EXPECT_TRUE(cells.IsDaubedOrMarked(1, 1));
    EXPECT_FALSE(cells.IsDaubedOrBingoed(1, 1));
}

TEST_F(CellStateTest, PowerUpSlots) {
    const CellPosition cell{3, 1};
    struct Case {
        std::vector<int> used;
        int firstEmpty;
    };
    // The lowest free slot is returned, so gaps are filled first: with 1 and 3 used the answer is
    // 2, and with only 2 used it is 1. A full cell gives -1.
    const Case cases[] = {{{}, 1}, {{1}, 2}, {{1, 2}, 3}, {{1, 2, 3}, -1}, {{2}, 1}, {{1, 3}, 2}};
    for (const Case& c : cases) {
        Controller card;
        for (int slot : c.used) card.SetCellPowerUp(PowerUpType::bees_powerup, cell, slot);
        EXPECT_EQ(card.GetEmptyPowerUpSlotIndex(cell.x, cell.y), c.firstEmpty);
        EXPECT_EQ(card.GetCellPowerUpCount(cell.x, cell.y), static_cast<int>(c.used.size()));
    }

    // Slot 3 is filled before slot 1 to show that the lists follow slot numbers, not the order in
    // which power-ups were added.
    cells.SetCellPowerUp(PowerUpType::eye_dropper_powerup, cell, 3);
    cells.SetCellPowerUp(PowerUpType::single_rocket_powerup, cell, 1);
    const std::vector<PowerUpType> inSlotOrder{PowerUpType::single_rocket_powerup, PowerUpType::eye_dropper_powerup};
    EXPECT_EQ(cells.GetCellPowerUpsId(cell.x, cell.y), inSlotOrder);
    EXPECT_EQ(cells.GetCellAdjacentPowerUpsId(cell.x, cell.y), inSlotOrder);
    // The slot comes first in this call but last in SetCellPowerUp. All are plain integers here,
    // so a mix-up would still compile.
    EXPECT_EQ(cells.GetCellPowerUpId(3, cell.x, cell.y), PowerUpType::eye_dropper_powerup);
    EXPECT_EQ(cells.GetCellPowerUpId(2, cell.x, cell.y), PowerUpType::none);
    // Removing from slot 1 does not shift the others: slot 3 keeps its power-up and slot 1 becomes
    // the first free one again.
    cells.RemoveCellPowerUp(cell, 1);
    EXPECT_EQ(cells.GetEmptyPowerUpSlotIndex(cell.x, cell.y), 1);
    EXPECT_EQ(cells.GetCellPowerUpsId(cell.x, cell.y), std::vector<PowerUpType>{PowerUpType::eye_dropper_powerup});
}

TEST_F(CellStateTest, OutOfRangeSlotsAndCellsAreRefusedAndLogged) {
    // The full-cell answer -1 fed back as a slot must not write anywhere.
    const CellPosition cell{0, 1};
    for (int slot : {1, 2, 3}) cells.SetCellPowerUp(PowerUpType::pinwheel_powerup, cell, slot);
    int slot = cells.GetEmptyPowerUpSlotIndex(cell.x, cell.y);
    ASSERT_EQ(slot, -1);
    cells.SetCellPowerUp(PowerUpType::bees_powerup, cell, slot);
    // Slots 4 and 0 lie just outside 1 to 3. Both calls must leave the three pinwheels as they
    // are.
    cells.SetCellPowerUp(PowerUpType::bees_powerup, cell, 4);
    cells.RemoveCellPowerUp(cell, 0);
    EXPECT_EQ(cells.GetCellPowerUpsId(cell.x, cell.y), std::vector<PowerUpType>(3, PowerUpType::pinwheel_powerup));
    EXPECT_EQ(cells.GetCellPowerUpId(0, cell.x, cell.y), PowerUpType::none);
    EXPECT_TRUE(engine::Log::Contains("slot -1"));

    // Emptied so that the check at the end can only be met by messages from the calls on bad
    // cells.
    engine::Log::ClearRecent();
    EXPECT_EQ(cells.DaubCell(5, 0, true), DaubResult::NotOnCard);
    EXPECT_FALSE(cells.IsNonDaubedCell(-1, 2));
    // A cell off the card gives the same -1 as a full one, so a caller cannot tell the two apart
    // from the result.
    EXPECT_EQ(cells.GetEmptyPowerUpSlotIndex(0, 7), -1);
    cells.AddInitialItem(InitialItem::Coins, CellPosition::None());
    EXPECT_EQ(cells.GetInitialItem(-1, -1), InitialItem::None);
    EXPECT_TRUE(engine::Log::Contains("not on the card"));
}

TEST_F(CellStateTest, EmptyCellsListReturnsEveryQualifyingCellInRandomOrder) {
    const std::set<std::pair<int, int>> open{{0, 0}, {1, 4}, {2, 1}, {3, 3}, {4, 0}, {4, 4}, {1, 1}};
    DaubEverythingBut(open);
    // (1, 1) is open but its slots are full: not an empty cell.
    for (int slot : {1, 2, 3}) cells.SetCellPowerUp(PowerUpType::bees_powerup, {1, 1}, slot);

    // Keeps the sequences rather than the sets of cells, because each seed must pick the same six
    // cells and only their order may vary.
    std::set<std::vector<std::pair<int, int>>> orders;
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        engine::Random::InitState(seed);
        std::vector<CellPosition> picked = cells.GetRandomEmptyCellsPositionList(10);
        // Ten are asked for, but seven open cells less the full one leave six; the list comes back
        // shorter instead of repeating cells.
        ASSERT_EQ(picked.size(), 6u);
        std::vector<std::pair<int, int>> order;
        for (CellPosition p : picked) order.emplace_back(p.x, p.y);
        std::set<std::pair<int, int>> got(order.begin(), order.end());
        std::set<std::pair<int, int>> expected = open;
        expected.erase({1, 1});
        EXPECT_EQ(got, expected);
        orders.insert(order);
    }
    EXPECT_GT(orders.size(), 1u);
    EXPECT_EQ(cells.GetRandomEmptyCellsPositionList(2).size(), 2u);
}

TEST_F(CellStateTest, PickersWithNothingToPick) {
    DaubEverythingBut({});
    EXPECT_EQ(cells.GetRandomNonDaubedCellPosition(), CellPosition::None());
    EXPECT_EQ(cells.GetRandomEmptyCellPosition(), CellPosition::None());
    EXPECT_TRUE(cells.GetRandomEmptyCellsPositionList(3).empty());
    // This picker ignores cell state, so a fully daubed card still offers its cells, and a request
    // for 30 is cut to the 25 there are.
    EXPECT_EQ(cells.GetRandomCellsPositionList(30).size(), 25u);

    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y) cells.AddInitialItem(InitialItem::Coins, {x, y});
    EXPECT_EQ(cells.GetInitialEmptyCellPosition(), CellPosition::None());
    EXPECT_TRUE(cells.GetInitialItemEmptyCellsPositionList(2).empty());

    EXPECT_TRUE(cells.GetRandomCellsPositionList(-2).empty());
    EXPECT_TRUE(engine::Log::Contains("asked for -2 cells"));
    EXPECT_TRUE(cells.GetRandomCellsPositionList(0).empty());
}

TEST_F(CellStateTest, PickersKeepToTheirCandidates) {
    cells.AddInitialItem(InitialItem::Coins, {0, 3});
    cells.DaubCell(1, 2, false);
    cells.SetPowerUpLockedCell(3, 4);
    // A wrongly admitted cell would show up only by chance, hence the many seeds. With 23 right
    // candidates and one wrong one drawn evenly, a single pick misses the wrong one 23 times in
    // 24, and 200 picks in a row miss it about once in 5000.
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        engine::Random::InitState(seed);
        CellPosition item = cells.GetInitialEmptyCellPosition();
        EXPECT_NE(item, CellPosition(2, 2));
        EXPECT_NE(item, CellPosition(0, 3));
        for (CellPosition p : cells.GetInitialItemEmptyCellsPositionList(2)) {
            EXPECT_NE(p, CellPosition(2, 2));
            EXPECT_NE(p, CellPosition(0, 3));
        }
        CellPosition open = cells.GetRandomNonDaubedCellPosition();
        // (1, 2) is daubed, (3, 4) reserved and the centre bingoed, which leaves 22 cells. (0, 3)
        // is among them, because an initial item does not close a cell.
        EXPECT_TRUE(cells.IsNonDaubedCell(open.x, open.y)) << open.ToString();
        EXPECT_TRUE(cells.GetRandomCellPosition().IsOnCard());
        std::vector<CellPosition> many = cells.GetRandomCellsPositionList(12);
        EXPECT_EQ(many.size(), 12u);
        std::set<std::pair<int, int>> distinct;
        for (CellPosition p : many) distinct.insert({p.x, p.y});
        EXPECT_EQ(distinct.size(), 12u);
    }
    EXPECT_EQ(CellPosition(1, 2).ToString(), "x: 1, y: 2");
}

// Whatever the order of daubs and power-up reservations, every completed pattern scores exactly once.
TEST_F(CellStateTest, BingoCountEqualsCompletedPatternsOverRandomRounds) {
    for (std::uint32_t seed = 1; seed <= 500; ++seed) {
        engine::Random::InitState(seed);
        std::vector<CellPosition> order;
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y)
                if (!(x == 2 && y == 2)) order.emplace_back(x, y);
        // Shuffles from the end, swapping each place with one at or before it. The upper bound of
        // Range is exclusive, so i + 1 lets a cell stay where it is and never reaches past i.
        for (int i = static_cast<int>(order.size()) - 1; i > 0; --i)
            std::swap(order[i], order[engine::Random::Range(0, i + 1)]);
        // Gives 1 to 24 daubs, up to all cells but the centre.
        const int daubs = engine::Random::Range(1, 25);

        cells.Init();
        int total = 0;
        for (int i = 0; i < daubs; ++i) {
            CellPosition p = order[i];
            // About one cell in four is reserved before its daub. A reservation alone must not
            // complete a pattern, so the count stays at the total so far.
            if (engine::Random::Range(0, 4) == 0) {
                cells.SetPowerUpLockedCell(p.x, p.y);
                ASSERT_EQ(cells.CountValidBingo(), total);
            }
            // A reserved cell has to be daubed as a power-up; as a tap it would be refused and the
            // round would go on with a cell missing.
            total += DaubAndScore(p.x, p.y, cells.IsPowerUpLockedCell(p.x, p.y));
            ASSERT_EQ(total, cells.CountValidBingo()) << "seed " << seed << " daub " << i;
            // A second daub of the same cell changes nothing.
            ASSERT_EQ(cells.DaubCell(p.x, p.y, true), DaubResult::AlreadyDaubed);
        }
        // With all 24 daubs made the card is full, so each of the 13 patterns must have scored.
        if (daubs == 24) {
            ASSERT_EQ(total, 13);
        }
        // The list grows by one entry per scored line and Init empties it, so its size equals this
        // round's total even though one controller serves all seeds.
        ASSERT_EQ(static_cast<int>(cells.GetNewBingosCellsMap().size()), total);
    }
}

}  // namespace
