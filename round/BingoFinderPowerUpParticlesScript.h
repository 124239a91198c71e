// The magnifier of the bingo-finder power-up: a 1.15 s flight to its cell.
#pragma once

#include "round/PowerUpFlightScript.h"

class BingoFinderPowerUpParticlesScript : public PowerUpFlightScript {
  public:
    engine::ScreenObject* itemTransform = nullptr;
    engine::ScreenObject* image1 = nullptr;
    engine::ScreenObject* image2 = nullptr;

  protected:
    void Fly(std::function<void()> arrive) override;
};
