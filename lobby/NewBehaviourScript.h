// Places an object at the upper-right corner of the screen.
#pragma once

#include "platform/object.h"

class NewBehaviourScript : public engine::Behaviour {
  public:
    static constexpr float DEPTH = 10;

    engine::Weak<engine::ScreenObject> obj;

    void Start() override;
};
