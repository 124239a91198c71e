/*
 * Lays out a mini card's 25 cells and passes each change on to the right one. BuildTemplate
 * creates the cells in a fixed order, and Init finds them again by child index, so both must use
 * the same mapping from k to x and y. Until Init has run, the cell table is empty and the
 * forwarding methods do nothing.
 */
#include "round/BingoSmallCardScript.h"

#include "round/BingoSmallCardCellScript.h"
#include "round/ScreenPoints.h"

namespace {
constexpr float kCell = 36;
}

void BingoSmallCardScript::BuildTemplate(engine::ScreenObject& root) {
    // 5 * 36 + 20 = 200 units a side, which leaves a 10-unit border around the 180-unit grid.
    root.rect.sizeDelta = {kCell * 5 + 20, kCell * 5 + 20};
    root.AddComponent<engine::Image>();
    auto* button = root.AddComponent<engine::Button>();
    engine::ScreenObject* grid = engine::MakeObject(&root, "cells", {0, 0}, {kCell * 5, kCell * 5});
    for (int k = 0; k < 25; ++k) {
        // Cells run column by column: k = 7 gives x = 1, y = 2, placed at (-36, 0), one cell left
        // of the centre.
        int x = k / 5, y = k % 5;
        BingoSmallCardCellScript::Build(grid, "cell_" + std::to_string(k), {(x - 2) * kCell, (2 - y) * kCell},
                                        {kCell, kCell});
    }
    auto* card = root.AddComponent<BingoSmallCardScript>();
    card->cellsGridParent = grid;
    card->cardButton = button;
}

void BingoSmallCardScript::Init(const NumberGenerator::Grid& onBoardList) {
    // A missing grid, child or cell component leaves null in the table, which GetCell's callers
    // check for.
    for (int k = 0; k < 25 && cellsGridParent; ++k) {
        engine::ScreenObject* child = cellsGridParent->child(static_cast<std::size_t>(k));
        auto* cell = child ? child->GetComponent<BingoSmallCardCellScript>() : nullptr;
        if (!cell) continue;
        int x = k / 5, y = k % 5;
        cardCells[x][y] = cell;
        cell->Init(onBoardList[x][y], x, y);
        // The free centre shows no number, as on the card.
        if (x == 2 && y == 2) cell->numberText->object().SetActive(false);
    }
}

BingoSmallCardCellScript* BingoSmallCardScript::GetCell(int posX, int posY) const {
    if (posX < 0 || posX > 4 || posY < 0 || posY > 4) return nullptr;
    return cardCells[posX][posY];
}

void BingoSmallCardScript::ShowItemSprite(int posX, int posY, const std::string& sprite) {
    if (auto* c = GetCell(posX, posY)) c->ShowItemSprite(sprite, 1);
}
void BingoSmallCardScript::SetCellDaubed(int posX, int posY) {
    if (auto* c = GetCell(posX, posY)) c->SetDaubed();
}
void BingoSmallCardScript::SetCellBingoed(int posX, int posY) {
    if (auto* c = GetCell(posX, posY)) c->SetBingoed();
}
// The slot is ignored because a mini cell has a single power-up picture: a later power-up replaces
// the earlier one.
void BingoSmallCardScript::SetPowerUpItem(int, const std::string& powerupIconSprite, int posX, int posY) {
    if (auto* c = GetCell(posX, posY)) c->SetPowerupItem(powerupIconSprite);
}
// row is passed on as posX and column as posY, so row selects the x index used in BuildTemplate.
void BingoSmallCardScript::RemovePowerup(int, int row, int column) {
    if (auto* c = GetCell(row, column)) c->RemovePowerup();
}
engine::Vec2 BingoSmallCardScript::GetCellScreenPosition(int posX, int posY) const {
    auto* c = GetCell(posX, posY);
    // Without a cell, the card's own position serves, so callers still get a point on the card.
    return c ? c->GetCellScreenPosition() : ScreenPoints::WorldPosition(object());
}
