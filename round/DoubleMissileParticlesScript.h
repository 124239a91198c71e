// One missile of the double fireworks power-up: missile 2 leaves at once, missile 1 0.3 s later; a
// left or right animation by direction; 1 s linear flight.
#pragma once

#include "round/PowerUpFlightScript.h"

class DoubleMissileParticlesScript : public PowerUpFlightScript {
  public:
    engine::ScreenObject* rocketTransform = nullptr;
    engine::ScreenObject* rocket1 = nullptr;
    engine::ScreenObject* light1 = nullptr;
    engine::ScreenObject* rocket2 = nullptr;
    engine::ScreenObject* light2 = nullptr;
    // 1 or 2; set before the launch.
    int missile = 2;

  protected:
    void Fly(std::function<void()> arrive) override;
};
