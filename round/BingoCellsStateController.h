// The state of one card's 25 cells: open, daubed, part of a scored line or reserved by a power-up;
// the item each cell carries; and up to three power-ups waiting on each. Decides which lines are
// complete and which are new, so that each line scores once, and answers the random cell choices of
// the card items and the power-ups. Holds no screen objects; the card drives it.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

#include "round/CellPosition.h"
#include "round/InitialItem.h"
#include "round/PowerUpType.h"

namespace cell_masks {

constexpr std::uint32_t Bit(int x, int y) { return 1u << (x * 5 + y); }

// The thirteen patterns as masks of cell bits, in scan order: fixed x 0-4, fixed y 0-4, diagonal,
// anti-diagonal, corners.
constexpr std::array<std::uint32_t, 13> MakePatterns() {
    std::array<std::uint32_t, 13> masks{};
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j) {
            masks[i] |= Bit(i, j);
            masks[5 + i] |= Bit(j, i);
        }
    for (int i = 0; i < 5; ++i) {
        masks[10] |= Bit(i, i);
        masks[11] |= Bit(4 - i, i);
    }
    masks[12] = Bit(0, 0) | Bit(0, 4) | Bit(4, 0) | Bit(4, 4);
    return masks;
}

inline constexpr std::array<std::uint32_t, 13> kPatterns = MakePatterns();

}  // namespace cell_masks

class BingoCellsStateController {
  public:
    enum class CellState { NonDaubed = 0, Daubed = 1, Bingoed = 2, PowerUpLocked = 3 };

    // Slots are numbered 1 to 3; slots[0] is slot 1.
    struct PowerUpSlots {
        std::array<PowerUpType, 3> slots{PowerUpType::none, PowerUpType::none, PowerUpType::none};
    };

    // What a daub did. Only `Daubed` is a new daub: the card counts it and collects the cell's item;
    // anything else means nothing changed and the card must do nothing further.
    enum class DaubResult {
        Daubed = 0,
        AlreadyDaubed = 1,  // the cell was daubed or bingoed before
        Locked = 2,         // a tap on a cell reserved by a power-up
        NotOnCard = 3,      // coordinates outside the card
    };

    // The cells of one pattern, in the pattern's order: at most five, kept in place.
    class Line {
      public:
        Line() = default;
        Line(std::initializer_list<CellPosition> cells) {
            for (CellPosition c : cells)
                if (size_ < cells_.size()) cells_[size_++] = c;
        }
        void push_back(CellPosition c) {
            if (size_ < cells_.size()) cells_[size_++] = c;
        }
        std::size_t size() const { return size_; }
        bool empty() const { return size_ == 0; }
        const CellPosition& operator[](std::size_t i) const { return cells_[i]; }
        const CellPosition* begin() const { return cells_.data(); }
        const CellPosition* end() const { return cells_.data() + size_; }
        friend bool operator==(const Line& a, const Line& b) {
            if (a.size_ != b.size_) return false;
            for (std::size_t i = 0; i < a.size_; ++i)
                if (!(a.cells_[i] == b.cells_[i])) return false;
            return true;
        }

      private:
        std::array<CellPosition, 5> cells_{};
        std::size_t size_ = 0;
    };

    BingoCellsStateController();

    // Every cell open, no power-ups, no items; the free centre counts as daubed and already scored.
    void Init();

    // --- State ---
    // The card's daub: by tap (or automatic daub) only an open cell; by power-up an open or reserved one.
    DaubResult DaubCell(int x, int y, bool powerUpDaubed) {
        if (!OnCard(x, y, "DaubCell")) return DaubResult::NotOnCard;
        const std::uint32_t bit = CellBit(x, y);
        if (marked_ & bit) return DaubResult::AlreadyDaubed;
        if ((locked_ & bit) && !powerUpDaubed) return DaubResult::Locked;
        marked_ |= bit;
        locked_ &= ~bit;
        return DaubResult::Daubed;
    }
    // Daub as a power-up does. States only move forward: a daubed or bingoed cell stays as it is.
    DaubResult SetDaubedCell(int x, int y);
    void SetBingoedCell(int x, int y);
    // Only an open cell can be reserved.
    void SetPowerUpLockedCell(int x, int y);

    bool IsNonDaubedCell(int x, int y) const;
    bool IsPowerUpLockedCell(int x, int y) const;
    bool IsDaubed(int x, int y) const;
    bool IsAlreadyBingoed(int x, int y) const;
    bool IsDaubedOrBingoed(int x, int y) const;
    bool IsDaubedOrMarked(int x, int y) const;

    // --- Items and power-ups ---
    void AddInitialItem(InitialItem initialItem, CellPosition cellPosition);
    InitialItem GetInitialItem(int row, int col) const;

    void SetCellPowerUp(PowerUpType powerUpId, CellPosition cellPosition, int slotNumber);
    void RemoveCellPowerUp(CellPosition cellPosition, int slotNumber);
    PowerUpType GetCellPowerUpId(int slot, int row, int column) const;
    int GetCellPowerUpCount(int row, int column) const;
    std::vector<PowerUpType> GetCellPowerUpsId(int row, int column) const;
    // First free slot 1 to 3, or -1 when all three are used.
    int GetEmptyPowerUpSlotIndex(int row, int column) const;
    std::vector<PowerUpType> GetCellAdjacentPowerUpsId(int row, int column) const;

    // --- Lines ---
    bool CheckIfBingo() const {
        for (std::uint32_t mask : cell_masks::kPatterns)
            if ((marked_ & mask) == mask) return true;
        return false;
    }
    // Patterns whose cells are all daubed or bingoed, old and new alike.
    int CountValidBingo() const;
    // Lines complete since they last scored; each is appended to the new-bingo map. Changes no state:
    // the card marks the cells of every listed line bingoed, which keeps a line from scoring twice.
    int GetNewBingosCount();
    const std::vector<Line>& GetNewBingosCellsMap() const { return newBingoCellsPositionsMap; }
    // The first open cell of the pattern that lacks the fewest marks; none when every pattern is done.
    std::optional<CellPosition> GetSmartCellPositionForBingo() const;

    // --- Pickers ---
    CellPosition GetRandomCellPosition() const;
    CellPosition GetRandomNonDaubedCellPosition() const;
    CellPosition GetRandomEmptyCellPosition() const;
    CellPosition GetInitialEmptyCellPosition() const;
    std::vector<CellPosition> GetRandomCellsPositionList(int amount) const;
    std::vector<CellPosition> GetRandomEmptyCellsPositionList(int amount) const;
    std::vector<CellPosition> GetInitialItemEmptyCellsPositionList(int amount) const;

    // The 13 patterns in scan order: fixed x 0-4, fixed y 0-4, diagonal, anti-diagonal, corners.
    static const std::vector<Line>& Patterns();
    // The same patterns as masks of cell bits (bit x * 5 + y), in the same order.
    static constexpr const std::array<std::uint32_t, 13>& PatternMasks() { return cell_masks::kPatterns; }
    static constexpr std::uint32_t CellBit(int x, int y) { return cell_masks::Bit(x, y); }

  private:
    static bool OnCard(int x, int y, const char* operation) {
        if (static_cast<unsigned>(x) < 5u && static_cast<unsigned>(y) < 5u) return true;
        WarnOffCard(x, y, operation);
        return false;
    }
    static void WarnOffCard(int x, int y, const char* operation);
    // Bit i set for each pattern i whose cells are all daubed or bingoed.
    std::uint32_t CompletePatterns() const;
    static bool ValidSlot(int slot, const char* operation);

    bool IsEmptyCell(int x, int y) const;
    bool IsInitialEmptyCell(int x, int y) const;
    template <typename Pred>
    std::vector<CellPosition> Candidates(Pred pred) const;
    static CellPosition PickOne(const std::vector<CellPosition>& candidates);
    static std::vector<CellPosition> PickList(std::vector<CellPosition> candidates, int amount);

    CellState StateOf(int x, int y) const;

    // One bit per cell (CellBit). A daubed or bingoed cell is in `marked_`; a bingoed one also in
    // `bingoed_`; a reserved one only in `locked_`.
    std::uint32_t marked_ = 0;
    std::uint32_t bingoed_ = 0;
    std::uint32_t locked_ = 0;
    std::array<std::array<PowerUpSlots, 5>, 5> powerUpCellsMap{};
    std::array<std::array<InitialItem, 5>, 5> initialItemsCellsMap{};
    int totalRows = 5;
    int totalCols = 5;
    std::vector<Line> newBingoCellsPositionsMap;
};
