// One card's items: places its coins cell and jackpot gems, answers what a cell holds (item and
// power-ups, through the card's cell state) and credits a daubed item to the round's summary.
#pragma once

#include <vector>

#include "platform/object.h"
#include "round/CellPosition.h"
#include "round/InitialItem.h"
#include "round/PowerUpType.h"

class BingoCardScript;
class BingoCellsStateController;
class InitialCardItemsManager;

class CardItemsManager : public engine::Behaviour {
  public:
    BingoCardScript* cardScript = nullptr;
    int initialCoinsAmount = 0;
    InitialCardItemsManager* initialCardItemsManager = nullptr;
    BingoCellsStateController* cellsStateController = nullptr;

    void Init(InitialCardItemsManager* source);
    void SetInitialCoins(InitialCardItemsManager* cardItemsManager);
    void InitializeJackpotGems();
    // The round controller's chest for this card: a cell without item, a kind drawn by bet; the
    // kind is recorded in the cell state (a None draw records nothing). None when no chest.
    InitialItem PlaceChest(int selectedBet, CellPosition& cell);

    bool HasInitialItemInCell(int row, int col) const;
    InitialItem GetInitialItem(int row, int column) const;
    bool HasPowerUpInCell(int row, int column) const;
    std::vector<PowerUpType> GetPowerUpsInCell(int row, int column) const;
    PowerUpType GetPowerUpInCell(int slot, int row, int column) const;
    void SetPowerUpInCell(PowerUpType powerUpId, CellPosition cellPosition, int slotNumber);
    void RemoveCellPowerUp(CellPosition cellPosition, int slotNumber);
    void CollectInitialItem(InitialItem item);

  private:
    BingoCellsStateController* State();
};
