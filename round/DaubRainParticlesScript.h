// One drop of the daub-rain power-up: one of four pictures, drawn on its first frame.
#pragma once

#include "platform/object.h"

class DaubRainParticlesScript : public engine::Behaviour {
  public:
    engine::ScreenObject* rainDrop1 = nullptr;
    engine::ScreenObject* rainDrop2 = nullptr;
    engine::ScreenObject* rainDrop3 = nullptr;
    engine::ScreenObject* rainDrop4 = nullptr;
    int shownDrop = 0;

    void Start() override;
};
