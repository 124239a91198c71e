#include "round/BingoCellsStateController.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/log.h"
#include "platform/random.h"

namespace {

constexpr int kSize = 5;
constexpr int kSlots = 3;
constexpr CellPosition kCentre{2, 2};

std::vector<BingoCellsStateController::Line> BuildPatterns() {
    std::vector<BingoCellsStateController::Line> patterns;
    for (int x = 0; x < kSize; ++x) {
        BingoCellsStateController::Line line;
        for (int y = 0; y < kSize; ++y) line.emplace_back(x, y);
        patterns.push_back(line);
    }
    for (int y = 0; y < kSize; ++y) {
        BingoCellsStateController::Line line;
        for (int x = 0; x < kSize; ++x) line.emplace_back(x, y);
        patterns.push_back(line);
    }
    BingoCellsStateController::Line diagonal, antiDiagonal;
    for (int i = 0; i < kSize; ++i) {
        diagonal.emplace_back(i, i);
        antiDiagonal.emplace_back(kSize - 1 - i, i);
    }
    patterns.push_back(diagonal);
    patterns.push_back(antiDiagonal);
    patterns.push_back({{0, 0}, {0, 4}, {4, 0}, {4, 4}});
    return patterns;
}

}  // namespace

const std::vector<BingoCellsStateController::Line>& BingoCellsStateController::Patterns() {
    static const std::vector<Line> patterns = BuildPatterns();
    return patterns;
}

BingoCellsStateController::BingoCellsStateController() { Init(); }

void BingoCellsStateController::Init() {
    for (auto& column : cellsStateMap) column.fill(CellState::NonDaubed);
    for (auto& column : powerUpCellsMap) column.fill(PowerUpSlots{});
    for (auto& column : initialItemsCellsMap) column.fill(InitialItem::None);
    cellsStateMap[kCentre.x][kCentre.y] = CellState::Bingoed;
    newBingoCellsPositionsMap.clear();
}

bool BingoCellsStateController::OnCard(int x, int y, const char* operation) {
    if (x >= 0 && x < kSize && y >= 0 && y < kSize) return true;
    engine::Log::Warning(std::string("BingoCellsStateController.") + operation + ": cell (" +
                         std::to_string(x) + ", " + std::to_string(y) + ") is not on the card");
    return false;
}

bool BingoCellsStateController::ValidSlot(int slot, const char* operation) {
    if (slot >= 1 && slot <= kSlots) return true;
    engine::Log::Warning(std::string("BingoCellsStateController.") + operation + ": power-up slot " +
                         std::to_string(slot) + " is not 1 to 3");
    return false;
}

// --- State ---

BingoCellsStateController::DaubResult BingoCellsStateController::DaubCell(int x, int y, bool powerUpDaubed) {
    if (!OnCard(x, y, "DaubCell")) return DaubResult::NotOnCard;
    CellState& state = cellsStateMap[x][y];
    switch (state) {
        case CellState::NonDaubed:
            break;
        case CellState::PowerUpLocked:
            if (!powerUpDaubed) return DaubResult::Locked;
            break;
        case CellState::Daubed:
        case CellState::Bingoed:
            return DaubResult::AlreadyDaubed;
    }
    state = CellState::Daubed;
    return DaubResult::Daubed;
}

BingoCellsStateController::DaubResult BingoCellsStateController::SetDaubedCell(int x, int y) {
    return DaubCell(x, y, true);
}

void BingoCellsStateController::SetBingoedCell(int x, int y) {
    if (!OnCard(x, y, "SetBingoedCell")) return;
    cellsStateMap[x][y] = CellState::Bingoed;
}

void BingoCellsStateController::SetPowerUpLockedCell(int x, int y) {
    if (!OnCard(x, y, "SetPowerUpLockedCell")) return;
    if (cellsStateMap[x][y] == CellState::NonDaubed) cellsStateMap[x][y] = CellState::PowerUpLocked;
}

bool BingoCellsStateController::IsNonDaubedCell(int x, int y) const {
    return OnCard(x, y, "IsNonDaubedCell") && cellsStateMap[x][y] == CellState::NonDaubed;
}

bool BingoCellsStateController::IsPowerUpLockedCell(int x, int y) const {
    return OnCard(x, y, "IsPowerUpLockedCell") && cellsStateMap[x][y] == CellState::PowerUpLocked;
}

bool BingoCellsStateController::IsDaubed(int x, int y) const {
    return OnCard(x, y, "IsDaubed") && cellsStateMap[x][y] == CellState::Daubed;
}

bool BingoCellsStateController::IsAlreadyBingoed(int x, int y) const {
    return OnCard(x, y, "IsAlreadyBingoed") && cellsStateMap[x][y] == CellState::Bingoed;
}

bool BingoCellsStateController::IsDaubedOrBingoed(int x, int y) const {
    if (!OnCard(x, y, "IsDaubedOrBingoed")) return false;
    CellState s = cellsStateMap[x][y];
    return s == CellState::Daubed || s == CellState::Bingoed;
}

bool BingoCellsStateController::IsDaubedOrMarked(int x, int y) const {
    if (!OnCard(x, y, "IsDaubedOrMarked")) return false;
    return cellsStateMap[x][y] != CellState::NonDaubed;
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
    powerUpCellsMap[cellPosition.x][cellPosition.y].slots[slotNumber - 1] = powerUpId;
}

void BingoCellsStateController::RemoveCellPowerUp(CellPosition cellPosition, int slotNumber) {
    if (!OnCard(cellPosition.x, cellPosition.y, "RemoveCellPowerUp") || !ValidSlot(slotNumber, "RemoveCellPowerUp")) return;
    powerUpCellsMap[cellPosition.x][cellPosition.y].slots[slotNumber - 1] = PowerUpType::none;
}

PowerUpType BingoCellsStateController::GetCellPowerUpId(int slot, int row, int column) const {
    if (!OnCard(row, column, "GetCellPowerUpId") || !ValidSlot(slot, "GetCellPowerUpId")) return PowerUpType::none;
    return powerUpCellsMap[row][column].slots[slot - 1];
}

int BingoCellsStateController::GetCellPowerUpCount(int row, int column) const {
    if (!OnCard(row, column, "GetCellPowerUpCount")) return 0;
    const auto& slots = powerUpCellsMap[row][column].slots;
    return static_cast<int>(std::count_if(slots.begin(), slots.end(),
                                          [](PowerUpType t) { return t != PowerUpType::none; }));
}

std::vector<PowerUpType> BingoCellsStateController::GetCellPowerUpsId(int row, int column) const {
    std::vector<PowerUpType> ids;
    if (!OnCard(row, column, "GetCellPowerUpsId")) return ids;
    for (PowerUpType t : powerUpCellsMap[row][column].slots) {
        if (t != PowerUpType::none) ids.push_back(t);
    }
    return ids;
}

int BingoCellsStateController::GetEmptyPowerUpSlotIndex(int row, int column) const {
    if (!OnCard(row, column, "GetEmptyPowerUpSlotIndex")) return -1;
    const auto& slots = powerUpCellsMap[row][column].slots;
    for (int i = 0; i < kSlots; ++i) {
        if (slots[i] == PowerUpType::none) return i + 1;
    }
    return -1;
}

std::vector<PowerUpType> BingoCellsStateController::GetCellAdjacentPowerUpsId(int row, int column) const {
    return GetCellPowerUpsId(row, column);
}

// --- Lines ---

bool BingoCellsStateController::CheckIfBingo() const { return CountValidBingo() > 0; }

int BingoCellsStateController::CountValidBingo() const {
    int count = 0;
    for (const Line& pattern : Patterns()) {
        bool complete = std::all_of(pattern.begin(), pattern.end(), [this](CellPosition c) {
            CellState s = cellsStateMap[c.x][c.y];
            return s == CellState::Daubed || s == CellState::Bingoed;
        });
        if (complete) ++count;
    }
    return count;
}

int BingoCellsStateController::GetNewBingosCount() {
    int count = 0;
    for (const Line& pattern : Patterns()) {
        bool complete = true;
        bool allBingoed = true;
        for (CellPosition c : pattern) {
            CellState s = cellsStateMap[c.x][c.y];
            if (s != CellState::Daubed && s != CellState::Bingoed) {
                complete = false;
                break;
            }
            if (s != CellState::Bingoed) allBingoed = false;
        }
        if (complete && !allBingoed) {
            newBingoCellsPositionsMap.push_back(pattern);
            ++count;
        }
    }
    return count;
}

std::optional<CellPosition> BingoCellsStateController::GetSmartCellPositionForBingo() const {
    // Patterns 1-12 and then the corners; a strictly smaller gap wins, so the earlier pattern wins a tie.
    std::optional<CellPosition> best;
    int bestMissing = 100;
    for (const Line& pattern : Patterns()) {
        std::optional<CellPosition> firstOpen;
        int missing = 0;
        for (CellPosition c : pattern) {
            if (cellsStateMap[c.x][c.y] == CellState::NonDaubed) {
                if (!firstOpen) firstOpen = c;
                ++missing;
            }
        }
        if (missing == 0) continue;
        if (missing < bestMissing) {
            best = firstOpen;
            bestMissing = missing;
        }
    }
    return best;
}

// --- Pickers ---

bool BingoCellsStateController::IsEmptyCell(int x, int y) const {
    return cellsStateMap[x][y] == CellState::NonDaubed && GetEmptyPowerUpSlotIndex(x, y) != -1;
}

bool BingoCellsStateController::IsInitialEmptyCell(int x, int y) const {
    return !(x == kCentre.x && y == kCentre.y) && initialItemsCellsMap[x][y] == InitialItem::None;
}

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
    int index = engine::Random::Range(0, static_cast<int>(candidates.size()));
    return candidates[index];
}

std::vector<CellPosition> BingoCellsStateController::PickList(std::vector<CellPosition> candidates, int amount) {
    if (amount < 0) {
        engine::Log::Warning("BingoCellsStateController: asked for " + std::to_string(amount) + " cells");
        amount = 0;
    }
    engine::Rng rng;
    std::vector<std::pair<int, CellPosition>> keyed;
    keyed.reserve(candidates.size());
    for (CellPosition c : candidates) keyed.emplace_back(rng.Next(), c);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<CellPosition> picked;
    std::size_t take = std::min(static_cast<std::size_t>(amount), keyed.size());
    picked.reserve(take);
    for (std::size_t i = 0; i < take; ++i) picked.push_back(keyed[i].second);
    return picked;
}

CellPosition BingoCellsStateController::GetRandomCellPosition() const {
    return PickOne(Candidates([](int, int) { return true; }));
}

CellPosition BingoCellsStateController::GetRandomNonDaubedCellPosition() const {
    return PickOne(Candidates([this](int x, int y) { return cellsStateMap[x][y] == CellState::NonDaubed; }));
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
    return PickList(Candidates([this](int x, int y) { return IsEmptyCell(x, y); }), amount);
}

std::vector<CellPosition> BingoCellsStateController::GetInitialItemEmptyCellsPositionList(int amount) const {
    return PickList(Candidates([this](int x, int y) { return IsInitialEmptyCell(x, y); }), amount);
}
