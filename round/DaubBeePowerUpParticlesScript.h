// A bee of the bees power-up: mirrored when flying right, 0.9 s flight.
#pragma once

#include "round/PowerUpFlightScript.h"

class DaubBeePowerUpParticlesScript : public PowerUpFlightScript {
  public:
    engine::ScreenObject* beeTransform = nullptr;

  protected:
    void Fly(std::function<void()> arrive) override;
};
