/*
 * Puts coins, jackpot gems and a chest into one card's cells and credits them when they are
 * collected. The card's BingoCellsStateController holds what lies in the cells; this class picks
 * cells through it, records items there and hands the matching sprites to the card script. The
 * queries only pass on what that state says. Init comes first: it supplies the item source that
 * gems and chests need and caches the state controller that the queries read.
 */
#include "round/CardItemsManager.h"

#include "core/SaturatingMath.h"
#include "platform/log.h"
#include "round/BingoCardScript.h"
#include "round/BingoCellsStateController.h"
#include "round/GameplayParamsManager.h"
#include "round/InitialCardItemsManager.h"
#include "round/JackpotDataManager.h"
#include "round/SummaryManager.h"

// Looks the controller up on first need and keeps it, for calls that come before the card had one.
// The const queries below read the field directly, so they answer with nothing until it is filled.
BingoCellsStateController* CardItemsManager::State() {
    if (!cellsStateController && cardScript) cellsStateController = cardScript->cellsStateController;
    return cellsStateController;
}

// A cardScript set beforehand is kept; otherwise it is taken from the same object. The cached
// controller is replaced each time.
void CardItemsManager::Init(InitialCardItemsManager* source) {
    initialCardItemsManager = source;
    if (!cardScript) cardScript = object().GetComponent<BingoCardScript>();
    cellsStateController = cardScript ? cardScript->cellsStateController : nullptr;
}

// The amount is fixed here by the selected bet, or by a bet of 1 without round parameters, and is
// paid out later by CollectInitialItem. It is set before the cell is picked, so it stays set even
// when the card has no empty cell.
void CardItemsManager::SetInitialCoins(InitialCardItemsManager* source) {
    BingoCellsStateController* state = State();
    if (!state || !source) return;
    auto* params = GameplayParamsManager::Instance();
    initialCoinsAmount = source->GetCoinsForCard(params ? params->selectedBet() : 1);
    CellPosition cell = state->GetInitialEmptyCellPosition();
    if (cell.IsNone()) return;
    state->AddInitialItem(InitialItem::Coins, cell);
    if (cardScript) cardScript->SetInitialCoinsSprite(cell, source->cellCoinsIconBig, source->cellCoinsIconSmall);
}

void CardItemsManager::InitializeJackpotGems() {
    BingoCellsStateController* state = State();
    if (!state) return;
    std::vector<CellPosition> cells = state->GetInitialItemEmptyCellsPositionList(2);
    // Too few free cells is logged but not fatal: the gems that do fit are still placed.
    if (cells.size() < 2) engine::Log::Error("Error jackpot gems in card");
    for (CellPosition cell : cells) {
        state->AddInitialItem(InitialItem::JackpotGem, cell);
        // The gem is already recorded in the state, so without an item source it counts but gets
        // no sprite.
        if (cardScript && initialCardItemsManager)
            cardScript->SetJackpotGemSprite(cell, initialCardItemsManager->cellJackpotGemIconBig,
                                            initialCardItemsManager->cellJackpotGemIconSmall);
    }
}

// The cell is picked before the kind is drawn, so a full card ends without a draw. When the draw
// itself gives None, cell still holds a valid position; callers must therefore test the returned
// kind and not the cell.
InitialItem CardItemsManager::PlaceChest(int selectedBet, CellPosition& cell) {
    BingoCellsStateController* state = State();
    cell = CellPosition::None();
    if (!state || !initialCardItemsManager) return InitialItem::None;
    cell = state->GetInitialEmptyCellPosition();
    if (cell.IsNone()) return InitialItem::None;
    InitialItem kind = initialCardItemsManager->GetChestForCard(selectedBet);
    if (kind != InitialItem::None) state->AddInitialItem(kind, cell);
    return kind;
}

bool CardItemsManager::HasInitialItemInCell(int row, int col) const {
    return GetInitialItem(row, col) != InitialItem::None;
}

InitialItem CardItemsManager::GetInitialItem(int row, int column) const {
    return cellsStateController ? cellsStateController->GetInitialItem(row, column) : InitialItem::None;
}

bool CardItemsManager::HasPowerUpInCell(int row, int column) const {
    return cellsStateController && cellsStateController->GetCellPowerUpCount(row, column) > 0;
}

std::vector<PowerUpType> CardItemsManager::GetPowerUpsInCell(int row, int column) const {
    return cellsStateController ? cellsStateController->GetCellPowerUpsId(row, column) : std::vector<PowerUpType>{};
}

PowerUpType CardItemsManager::GetPowerUpInCell(int slot, int row, int column) const {
    return cellsStateController ? cellsStateController->GetCellPowerUpId(slot, row, column) : PowerUpType::none;
}

void CardItemsManager::SetPowerUpInCell(PowerUpType powerUpId, CellPosition cellPosition, int slotNumber) {
    if (BingoCellsStateController* state = State()) state->SetCellPowerUp(powerUpId, cellPosition, slotNumber);
}

void CardItemsManager::RemoveCellPowerUp(CellPosition cellPosition, int slotNumber) {
    if (BingoCellsStateController* state = State()) state->RemoveCellPowerUp(cellPosition, slotNumber);
}

// Credits the item without removing it from the cell, so a second call for the same item pays
// again; the caller must make it once per item.
void CardItemsManager::CollectInitialItem(InitialItem item) {
    switch (item) {
        case InitialItem::Coins:
            SummaryManager::nCoins = SaturatingAdd(SummaryManager::nCoins, initialCoinsAmount);
            break;
        case InitialItem::WoodenChest: ++SummaryManager::woodenChestCount; break;
        case InitialItem::BronzeChest: ++SummaryManager::bronzeChestCount; break;
        case InitialItem::SilverChest: ++SummaryManager::silverChestCount; break;
        case InitialItem::GoldenChest: ++SummaryManager::goldenChestCount; break;
        case InitialItem::PlatinumChest: ++SummaryManager::platinumChestCount; break;
        case InitialItem::UniqueChest: ++SummaryManager::uniqueChestCount; break;
        case InitialItem::JackpotGem:
            // Gems are counted by the jackpot manager instead of the summary, and are ignored when
            // there is none.
            if (auto* jackpot = JackpotDataManager::Instance()) jackpot->OnGemCollected();
            break;
        case InitialItem::None: break;
    }
}
