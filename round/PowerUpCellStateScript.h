// A staged picture: one object per stage, the current one shown (wired in the screen's design).
#pragma once

#include <vector>

#include "platform/object.h"

class PowerUpCellStateScript : public engine::Behaviour {
  public:
    std::vector<engine::ScreenObject*> statesObject;
    int currentState = 0;

    void Init();
    void SetNextState();
};
