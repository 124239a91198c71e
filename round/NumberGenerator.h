// The numbers of one card: a 5x5 grid indexed [x][y], x the letter group (B 1-15 ... O 61-75), y the
// place within it. Either fully random, or with a count of guaranteed numbers taken from the call
// list so that they are certain to be called. The centre [2][2] is free: 0 in the guaranteed build,
// an unused number in the random build.
#pragma once

#include <array>
#include <vector>

// The count of guaranteed numbers a test wants instead of the one that applies to the round.
class GuaranteedNumbersAmount {
  public:
    virtual ~GuaranteedNumbersAmount() = default;
    virtual int GuaranteedAmount() const = 0;
};

class NumberGenerator {
  public:
    using Grid = std::array<std::array<int, 5>, 5>;

    // Builds the card's numbers with the count of guaranteed numbers that applies to this round.
    const Grid& GetOnBoardList();

    // That count: the guaranteed-daubs assist's while active, else the gameplay record's
    // card_guaranteed_numbers (fully random cards until the configuration is in), or what an installed
    // GuaranteedNumbersAmount gives.

    const Grid& BuildRandomBoardList();
    const Grid& BuildGuaranteedBoardList(int amount);

    int GetGuaranteedNumbersAmount() const { return guaranteedNumbersAmount; }
    // The numbers placed by the last guaranteed build, in order of choice.
    const std::vector<int>& GetGuaranteedNumbers() const { return guaranteedNumbers; }

    // Letter group of a number; numbers outside 1..75 count as group 0.
    static int GroupOf(int number);

  private:
    int guaranteedNumbersAmount = 0;
    Grid onBoardList{};
    std::vector<int> guaranteedNumbers;
};
