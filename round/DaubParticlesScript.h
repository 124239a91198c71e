// Four particles that fly from a daubed cell to a bar (the power-up bar or the jackpot bar), leaving
// one after another and arriving together; the effect removes itself 2 s after its first frame.
#pragma once

#include "platform/object.h"

class DaubParticlesScript : public engine::Behaviour {
  public:
    engine::ScreenObject* particles1 = nullptr;
    engine::ScreenObject* particles2 = nullptr;
    engine::ScreenObject* particles3 = nullptr;
    engine::ScreenObject* particles4 = nullptr;
    float totalDuration = 0.8f;
    float moveDelay = 0.1f;
    float particleDelay = 0.05f;
    engine::Vec2 targetScreenPos{};

    void Init(engine::Vec2 cellScreenPos, engine::Vec2 target);
    void Start() override;
};
