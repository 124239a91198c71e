// The single fireworks missile: a left or right animation by direction, 0.9 s linear flight.
#pragma once

#include "round/PowerUpFlightScript.h"

class SingleMissileParticlesScript : public PowerUpFlightScript {
  public:
    engine::ScreenObject* rocketTransform = nullptr;

  protected:
    void Fly(std::function<void()> arrive) override;
};
