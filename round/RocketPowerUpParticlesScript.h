// The rocket of the single and quadruple rocket power-ups: turned towards its target, 0.9 s flight.
#pragma once

#include "round/PowerUpFlightScript.h"

class RocketPowerUpParticlesScript : public PowerUpFlightScript {
  public:
    engine::ScreenObject* rocketTransform = nullptr;

  protected:
    void Fly(std::function<void()> arrive) override;
};
