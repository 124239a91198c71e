// Fades its picture out, a little every frame, then switches itself off.
#pragma once

#include "platform/object.h"

namespace engine {
class Image;
}

class FadeOut : public engine::Behaviour {
  public:
    static constexpr float STEP = 0.03f;
    static constexpr float DONE_BELOW = 0.07f;

    bool isOk = false;
    engine::Weak<engine::Image> image;

    void SetInfo() { isOk = true; }
    void Awake() override;
    void Update(float dt) override;
};
