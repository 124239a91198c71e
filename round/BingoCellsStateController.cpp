/*
 * Holds the state of one 5 by 5 card: bit masks for marked, bingoed and locked cells, and tables
 * for each cell's starting item and three power-up slots. Line checks compare the marked mask with
 * fixed pattern masks. GetNewBingosCount reports finished lines and appends their cells to
 * newBingoCellsPositionsMap, but it does not score them: until SetBingoedCell is called for those
 * cells, the same lines are reported again. The pickers at the end filter the cells by a condition
 * and draw from what remains, without changing any state.
 */
#include "round/BingoCellsStateController.h"

#include <algorithm>
#include <bit>
#include <string>
#include <utility>

#include "platform/log.h"
#include "platform/random.h"

namespace {

constexpr int kSize = 5;
constexpr int kSlots = 3;
constexpr CellPosition kCentre{2, 2};

// The order is binding: an index found in kPatternMasks is used to look up the cells here, so both
// tables must list the patterns alike. Indexes 0-4 fix x, 5-9 fix y, 10 and 11 are the diagonals
// and 12 is the four corners.
std::vector<BingoCellsStateController::Line> BuildPatterns() {
    std::vector<BingoCellsStateController::Line> patterns;
    for (int x = 0; x < kSize; ++x) {
        BingoCellsStateController::Line line;
        for (int y = 0; y < kSize; ++y) line.push_back({x, y});
        patterns.push_back(line);
    }
    for (int y = 0; y < kSize; ++y) {
        BingoCellsStateController::Line line;
        for (int x = 0; x < kSize; ++x) line.push_back({x, y});
        patterns.push_back(line);
    }
    BingoCellsStateController::Line diagonal, antiDiagonal;
    for (int i = 0; i < kSize; ++i) {
        diagonal.push_back({i, i});
        // Runs (4,0), (3,1), (2,2), (1,3), (0,4).
        antiDiagonal.push_back({kSize - 1 - i, i});
    }
    patterns.push_back(diagonal);
    patterns.push_back(antiDiagonal);
    patterns.push_back({{0, 0}, {0, 4}, {4, 0}, {4, 4}});
    return patterns;
}

constexpr const auto& kPatternMasks = cell_masks::kPatterns;

}  // namespace

const std::vector<BingoCellsStateController::Line>& BingoCellsStateController::Patterns() {
    // Built on the first call and shared by all cards from then on.
    static const std::vector<Line> patterns = BuildPatterns();
    return patterns;
}

// The order of the tests matters: a bingoed cell has its marked bit set too, so testing marked_
// first would report it as merely Daubed. Coordinates are not checked here; callers do that first.
BingoCellsStateController::CellState BingoCellsStateController::StateOf(int x, int y) const {
    const std::uint32_t bit = CellBit(x, y);
    if (bingoed_ & bit) return CellState::Bingoed;
    if (marked_ & bit) return CellState::Daubed;
    if (locked_ & bit) return CellState::PowerUpLocked;
    return CellState::NonDaubed;
}

BingoCellsStateController::BingoCellsStateController() { Init(); }

void BingoCellsStateController::Init() {
    for (auto& column : powerUpCellsMap) column.fill(PowerUpSlots{});
    for (auto& column : initialItemsCellsMap) column.fill(InitialItem::None);
    // The centre is a free cell that starts out as marked and scored. Lines through it need four
    // daubs instead of five, and the pickers for undaubed cells pass it over.
    marked_ = bingoed_ = CellBit(kCentre.x, kCentre.y);
    locked_ = 0;
    newBingoCellsPositionsMap.clear();
}

void BingoCellsStateController::WarnOffCard(int x, int y, const char* operation) {
    engine::Log::Warning(std::string("BingoCellsStateController.") + operation + ": cell (" + std::to_string(x) + ", " +
                         std::to_string(y) + ") is not on the card");
}

// Slots are numbered 1 to 3 for callers and stored at index slot - 1, so 0 is rejected, not taken
// as the first slot.
bool BingoCellsStateController::ValidSlot(int slot, const char* operation) {
    if (slot >= 1 && slot <= kSlots) return true;
    engine::Log::Warning(std::string("BingoCellsStateController.") + operation + ": power-up slot " +
                         std::to_string(slot) + " is not 1 to 3");
    return false;
}

// --- State ---

BingoCellsStateController::DaubResult BingoCellsStateController::SetDaubedCell(int x, int y) {
    return DaubCell(x, y, true);
}

void BingoCellsStateController::SetBingoedCell(int x, int y) {
    if (!OnCard(x, y, "SetBingoedCell")) return;
    const std::uint32_t bit = CellBit(x, y);
    // Setting marked_ as well keeps scored cells a subset of marked ones, which IsDaubedOrBingoed
    // relies on. The lock is dropped because the cell is now settled.
    marked_ |= bit;
    bingoed_ |= bit;
    locked_ &= ~bit;
}

void BingoCellsStateController::SetPowerUpLockedCell(int x, int y) {
    if (!OnCard(x, y, "SetPowerUpLockedCell")) return;
    // Only an untouched cell can be locked; a daubed or bingoed one keeps its state.
    if (StateOf(x, y) == CellState::NonDaubed) locked_ |= CellBit(x, y);
}

bool BingoCellsStateController::IsNonDaubedCell(int x, int y) const {
    // Off the card these queries answer false, so false here does not prove that the cell is
    // daubed.
    return OnCard(x, y, "IsNonDaubedCell") && StateOf(x, y) == CellState::NonDaubed;
}

bool BingoCellsStateController::IsPowerUpLockedCell(int x, int y) const {
    return OnCard(x, y, "IsPowerUpLockedCell") && StateOf(x, y) == CellState::PowerUpLocked;
}

bool BingoCellsStateController::IsDaubed(int x, int y) const {
    // False for a cell that has been scored in a line, since its state is then Bingoed; use
    // IsDaubedOrBingoed to cover both.
    return OnCard(x, y, "IsDaubed") && StateOf(x, y) == CellState::Daubed;
}

bool BingoCellsStateController::IsAlreadyBingoed(int x, int y) const {
    return OnCard(x, y, "IsAlreadyBingoed") && StateOf(x, y) == CellState::Bingoed;
}

bool BingoCellsStateController::IsDaubedOrBingoed(int x, int y) const {
    return OnCard(x, y, "IsDaubedOrBingoed") && (marked_ & CellBit(x, y)) != 0;
}

bool BingoCellsStateController::IsDaubedOrMarked(int x, int y) const {
    // Counts a cell locked by a power-up as taken, even though it has no daub yet.
    return OnCard(x, y, "IsDaubedOrMarked") && ((marked_ | locked_) & CellBit(x, y)) != 0;
}

// --- Items and power-ups ---

void BingoCellsStateController::AddInitialItem(InitialItem initialItem, CellPosition cellPosition) {
    if (!OnCard(cellPosition.x, cellPosition.y, "AddInitialItem")) return;
    initialItemsCellsMap[cellPosition.x][cellPosition.y] = initialItem;
}

InitialItem BingoCellsStateController::GetInitialItem(int row, int col) const {
    if (!OnCard(row, col, "GetInitialItem")) return InitialItem::None;
    return initialItemsCellsMap[row][col];
}

void BingoCellsStateController::SetCellPowerUp(PowerUpType powerUpId, CellPosition cellPosition, int slotNumber) {
    if (!OnCard(cellPosition.x, cellPosition.y, "SetCellPowerUp") || !ValidSlot(slotNumber, "SetCellPowerUp")) return;
    // Replaces whatever the slot held. GetEmptyPowerUpSlotIndex gives a slot number that can be
    // passed here.
    powerUpCellsMap[cellPosition.x][cellPosition.y].slots[slotNumber - 1] = powerUpId;
}

void BingoCellsStateController::RemoveCellPowerUp(CellPosition cellPosition, int slotNumber) {
    if (!OnCard(cellPosition.x, cellPosition.y, "RemoveCellPowerUp") || !ValidSlot(slotNumber, "RemoveCellPowerUp"))
        return;
    // The other slots do not move up, so their numbers stay valid; the gap is found again by
    // GetEmptyPowerUpSlotIndex.
    powerUpCellsMap[cellPosition.x][cellPosition.y].slots[slotNumber - 1] = PowerUpType::none;
}

PowerUpType BingoCellsStateController::GetCellPowerUpId(int slot, int row, int column) const {
    if (!OnCard(row, column, "GetCellPowerUpId") || !ValidSlot(slot, "GetCellPowerUpId")) return PowerUpType::none;
    return powerUpCellsMap[row][column].slots[slot - 1];
}

int BingoCellsStateController::GetCellPowerUpCount(int row, int column) const {
    if (!OnCard(row, column, "GetCellPowerUpCount")) return 0;
    const auto& slots = powerUpCellsMap[row][column].slots;
    return static_cast<int>(
        std::count_if(slots.begin(), slots.end(), [](PowerUpType t) { return t != PowerUpType::none; }));
}

std::vector<PowerUpType> BingoCellsStateController::GetCellPowerUpsId(int row, int column) const {
    std::vector<PowerUpType> ids;
    if (!OnCard(row, column, "GetCellPowerUpsId")) return ids;
    // Empty slots are left out, so a position in the result is not a slot number: with slot 1
    // empty, the power-up of slot 2 comes first.
    for (PowerUpType t : powerUpCellsMap[row][column].slots) {
        if (t != PowerUpType::none) ids.push_back(t);
    }
    return ids;
}

int BingoCellsStateController::GetEmptyPowerUpSlotIndex(int row, int column) const {
    if (!OnCard(row, column, "GetEmptyPowerUpSlotIndex")) return -1;
    const auto& slots = powerUpCellsMap[row][column].slots;
    for (int i = 0; i < kSlots; ++i) {
        // Returns the slot number counted from 1, the form SetCellPowerUp expects; -1 means full
        // or off the card.
        if (slots[i] == PowerUpType::none) return i + 1;
    }
    return -1;
}

std::vector<PowerUpType> BingoCellsStateController::GetCellAdjacentPowerUpsId(int row, int column) const {
    // Looks at the given cell only. To cover a cell's neighbours, a caller asks once for each
    // neighbour's position.
    return GetCellPowerUpsId(row, column);
}

// --- Lines ---

std::uint32_t BingoCellsStateController::CompletePatterns() const {
    std::uint32_t complete = 0;
    // Bit i of the result stands for pattern i and is set when every cell of that pattern is
    // marked.
    for (std::size_t i = 0; i < kPatternMasks.size(); ++i)
        complete |= static_cast<std::uint32_t>((marked_ & kPatternMasks[i]) == kPatternMasks[i]) << i;
    return complete;
}

// Counts every complete pattern, including those already scored.
int BingoCellsStateController::CountValidBingo() const { return std::popcount(CompletePatterns()); }

int BingoCellsStateController::GetNewBingosCount() {
    // Complete, and not every cell already scored with another line.
    std::uint32_t fresh = 0;
    // One daub can finish several lines, and each counts. A column that crosses a scored row
    // shares just one bingoed cell with it, so it still counts as new.
    for (std::size_t i = 0; i < kPatternMasks.size(); ++i)
        fresh |= static_cast<std::uint32_t>((marked_ & kPatternMasks[i]) == kPatternMasks[i] &&
                                            (bingoed_ & kPatternMasks[i]) != kPatternMasks[i])
                 << i;
    if (fresh == 0) return 0;
    // Reserves room for every pattern the first time a line is found; calls that find none return
    // before this and allocate nothing.
    if (newBingoCellsPositionsMap.capacity() == 0) newBingoCellsPositionsMap.reserve(kPatternMasks.size());
    const auto& patterns = Patterns();
    // rest &= rest - 1 clears the lowest set bit, so lines are appended in pattern order: 100010
    // gives pattern 1, then 100000 gives pattern 5, then the loop ends.
    for (std::uint32_t rest = fresh; rest != 0; rest &= rest - 1)
        newBingoCellsPositionsMap.push_back(patterns[static_cast<std::size_t>(std::countr_zero(rest))]);
    return std::popcount(fresh);
}

// Finds the pattern with the fewest open cells and returns its first open cell. On a new card
// column x = 0 lacks 5 cells, column x = 2 lacks 4 thanks to the centre and takes over, and later
// patterns lacking 4 only tie, so the answer is (2, 0). The result is empty when no cell is open.
std::optional<CellPosition> BingoCellsStateController::GetSmartCellPositionForBingo() const {
    // Patterns 1-12 and then the corners; a strictly smaller gap wins, so the earlier pattern wins a tie.
    const auto& masks = kPatternMasks;
    // Locked cells count as filled, so they are neither suggested nor held against a line. The
    // inversion also sets bits outside the card, which the pattern masks strip again.
    const std::uint32_t open = ~(marked_ | locked_);
    std::optional<CellPosition> best;
    int bestMissing = 100;
    for (std::size_t i = 0; i < masks.size(); ++i) {
        const int missing = std::popcount(masks[i] & open);
        // A gap of 0 means the pattern has nothing left to daub.
        if (missing == 0 || missing >= bestMissing) continue;
        bestMissing = missing;
        for (CellPosition c : Patterns()[i])
            if (open & CellBit(c.x, c.y)) {
                best = c;
                break;
            }
    }
    return best;
}

// --- Pickers ---

bool BingoCellsStateController::IsEmptyCell(int x, int y) const {
    // "Empty" means undaubed, unlocked and with at least one free slot; a cell holding two
    // power-ups still qualifies.
    return StateOf(x, y) == CellState::NonDaubed && GetEmptyPowerUpSlotIndex(x, y) != -1;
}

bool BingoCellsStateController::IsInitialEmptyCell(int x, int y) const {
    // Looks at starting items only and ignores daubs and power-ups. The centre is ruled out
    // because it is already marked and would never be daubed for its item.
    return !(x == kCentre.x && y == kCentre.y) && initialItemsCellsMap[x][y] == InitialItem::None;
}

// Collects each matching cell once, ordered by x and then y. The coordinates come from the loops,
// so the conditions can index the tables without a range check.
template <typename Pred>
std::vector<CellPosition> BingoCellsStateController::Candidates(Pred pred) const {
    std::vector<CellPosition> candidates;
    candidates.reserve(kSize * kSize);
    for (int x = 0; x < totalRows; ++x) {
        for (int y = 0; y < totalCols; ++y) {
            if (pred(x, y)) candidates.emplace_back(x, y);
        }
    }
    return candidates;
}

CellPosition BingoCellsStateController::PickOne(const std::vector<CellPosition>& candidates) {
    if (candidates.empty()) return CellPosition::None();
    // The size is passed as the upper end, so the index is valid only as long as Range leaves that
    // end out.
    int index = engine::Random::Range(0, static_cast<int>(candidates.size()));
    return candidates[index];
}

// Takes its own copy of the candidates so it can shuffle them in place. When fewer cells qualify
// than were asked for, the result is shorter, so callers must go by its size.
std::vector<CellPosition> BingoCellsStateController::PickList(std::vector<CellPosition> candidates, int amount) {
    if (amount < 0) {
        engine::Log::Warning("BingoCellsStateController: asked for " + std::to_string(amount) + " cells");
        amount = 0;
    }
    // Partial Fisher-Yates: the first `take` candidates become a random draw in random order.
    engine::Rng rng;
    const int size = static_cast<int>(candidates.size());
    const int take = std::min(amount, size);
    // Step i swaps only with positions from i onwards, so cells already drawn stay put and none
    // comes up twice. With 5 candidates and 2 to take, the first step chooses among positions 0-4
    // and the second among 1-4.
    for (int i = 0; i < take; ++i) std::swap(candidates[i], candidates[i + rng.Below(size - i)]);
    candidates.resize(static_cast<std::size_t>(take));
    return candidates;
}

CellPosition BingoCellsStateController::GetRandomCellPosition() const {
    // Every cell is a candidate, the centre and daubed cells included.
    return PickOne(Candidates([](int, int) { return true; }));
}

CellPosition BingoCellsStateController::GetRandomNonDaubedCellPosition() const {
    // Locked cells are left out too, because their state is PowerUpLocked. Returns
    // CellPosition::None() when no cell is left.
    return PickOne(Candidates([this](int x, int y) { return StateOf(x, y) == CellState::NonDaubed; }));
}

CellPosition BingoCellsStateController::GetRandomEmptyCellPosition() const {
    return PickOne(Candidates([this](int x, int y) { return IsEmptyCell(x, y); }));
}

CellPosition BingoCellsStateController::GetInitialEmptyCellPosition() const {
    return PickOne(Candidates([this](int x, int y) { return IsInitialEmptyCell(x, y); }));
}

std::vector<CellPosition> BingoCellsStateController::GetRandomCellsPositionList(int amount) const {
    return PickList(Candidates([](int, int) { return true; }), amount);
}

std::vector<CellPosition> BingoCellsStateController::GetRandomEmptyCellsPositionList(int amount) const {
    // The cells returned are distinct, even when one of them has several free slots.
    return PickList(Candidates([this](int x, int y) { return IsEmptyCell(x, y); }), amount);
}

std::vector<CellPosition> BingoCellsStateController::GetInitialItemEmptyCellsPositionList(int amount) const {
    // Choosing a cell does not reserve it: items must be stored with AddInitialItem before the
    // next draw, or the same cells may come up again.
    return PickList(Candidates([this](int x, int y) { return IsInitialEmptyCell(x, y); }), amount);
}
