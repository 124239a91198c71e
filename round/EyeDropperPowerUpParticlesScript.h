// The eye dropper: to the adjacent cell in 0.6 s, back to the hit cell in 0.6 s, daub at 1.45 s.
#pragma once

#include "round/PowerUpFlightScript.h"

class EyeDropperPowerUpParticlesScript : public PowerUpFlightScript {
  public:
    engine::ScreenObject* itemTransform = nullptr;
    engine::ScreenObject* image1 = nullptr;
    engine::ScreenObject* image2 = nullptr;

  protected:
    void Fly(std::function<void()> arrive) override;
};
