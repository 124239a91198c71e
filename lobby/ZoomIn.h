// Scales its object towards a target scale, a share of the way every frame, then switches itself off.
#pragma once

#include "platform/object.h"

class ZoomIn : public engine::Behaviour {
  public:
    bool isOk = false;
    float duration = 5;  // how fast: the share of the way per second
    float scale = 1;

    void SetInfo(float targetScale) {
        scale = targetScale;
        isOk = true;
    }
    void Update(float dt) override;
};
