// Fades its picture in, a little every frame, then switches itself off.
#pragma once

#include "platform/object.h"

namespace engine {
class Image;
}

class FadeIn : public engine::Behaviour {
  public:
    static constexpr float STEP = 0.06f;
    static constexpr float DONE_ABOVE = 0.98f;

    bool isOk = false;
    engine::Weak<engine::Image> image;

    void SetInfo() { isOk = true; }
    void Awake() override;
    void Update(float dt) override;
};
