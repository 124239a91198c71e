// The bingo screen's power-up engine: the bar charged by daubs and the power-ups placed on and fired
// from cells. Only the calls the cards make are here, doing nothing yet; the power-up engine's own
// work fills them in.
#pragma once

#include "platform/engine.h"
#include "round/PowerUpType.h"

class BingoCardScript;
class BingoCardCellScript;

class GameplayPowerUpsManager : public engine::Behaviour {
public:
    // A tap (or automatic) daub charges the bar by one.
    virtual void IncreasePowerupBarCompletion() {}
    // A daubed cell held this power-up.
    virtual void PowerUpCellDaubed(PowerUpType /*powerUpType*/, BingoCardScript* /*card*/, BingoCardCellScript* /*cell*/) {}
    // A daub next to a cell that holds an adjacent-kind power-up.
    virtual void AdjacentPowerUpCellHitted(PowerUpType /*powerUpType*/, BingoCardScript* /*card*/,
                                           BingoCardCellScript* /*daubedCell*/, BingoCardCellScript* /*adjacentCell*/,
                                           int /*x*/, int /*y*/) {}
};
