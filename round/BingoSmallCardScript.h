// A mini card: a small read-only copy of a card that is not on screen (phone layout, 3 or 4 cards),
// mirroring its daubs, bingos, items and power-ups. A tap on it swaps the cards on screen.
#pragma once

#include <array>
#include <string>

#include "platform/object.h"
#include "platform/ui.h"
#include "round/NumberGenerator.h"

class BingoSmallCardCellScript;

class BingoSmallCardScript : public engine::Behaviour {
  public:
    engine::ScreenObject* cellsGridParent = nullptr;
    int columnCount = 5;
    int rowCount = 5;
    std::array<std::array<BingoSmallCardCellScript*, 5>, 5> cardCells{};
    // The tap target (bound to the panel's OnSmallCardClicked).
    engine::Button* cardButton = nullptr;

    // The mini card template: a tap target and 25 cells.
    static void BuildTemplate(engine::ScreenObject& root);

    void Init(const NumberGenerator::Grid& onBoardList);
    void ShowItemSprite(int posX, int posY, const std::string& sprite);
    void SetCellDaubed(int posX, int posY);
    void SetCellBingoed(int posX, int posY);
    void SetPowerUpItem(int slot, const std::string& powerupIconSprite, int posX, int posY);
    void RemovePowerup(int slot, int row, int column);
    BingoSmallCardCellScript* GetCell(int posX, int posY) const;
    engine::Vec2 GetCellScreenPosition(int posX, int posY) const;
};
