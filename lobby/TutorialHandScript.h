// The pointing hand of a tutorial overlay; the template makes it point again and again.
#pragma once

#include "platform/object.h"
#include "platform/types.h"

class TutorialHandScript : public engine::Behaviour {
  public:
    // The inner panel, turned and moved off the target.
    engine::ScreenObject* panelTransform = nullptr;

    void Init(engine::Vec2 screenPosition, float marginX, float marginY, float scale, int rotation);
};
