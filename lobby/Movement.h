// Moves its object towards another object's position, fast at first and slowing down.
#pragma once

#include "platform/object.h"

class Movement : public engine::Behaviour {
  public:
    engine::Weak<engine::ScreenObject> startGo;
    engine::Weak<engine::ScreenObject> lastGo;
    bool isOk = false;
    float lerpTime = 1;
    float currentLerpTime = 0;
    float t = 0;

    void SetInfo(engine::ScreenObject* from, engine::ScreenObject* to);
    void Update(float dt) override;
};
