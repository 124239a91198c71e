// A butterfly of the double butterflies power-up: mirrored when flying right, turned like the rocket.
#pragma once

#include "round/PowerUpFlightScript.h"

class ButterflyPowerUpParticlesScript : public PowerUpFlightScript {
  public:
    engine::ScreenObject* butterflyTransform = nullptr;

  protected:
    void Fly(std::function<void()> arrive) override;
};
