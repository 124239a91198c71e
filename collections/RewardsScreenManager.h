// The rewards screen after a round; its skip button speeds the screen's animations up.
#pragma once

#include "platform/engine.h"
#include "platform/sequencer.h"

class RewardsScreenManager : public engine::Behaviour {
public:
    // The configuration's skip speed (`SkipButtonSpeedX`).
    float skipButtonSpeedX = 1;

    void IncreaseAnimationSpeed() { engine::Engine::Current().sequencer().timeScale = skipButtonSpeedX; }
};
