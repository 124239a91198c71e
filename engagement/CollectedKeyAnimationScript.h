// The key earned by the day's missions, inside the missions popup: it pops up over a darkening
// background, bobs and flies to the mystery-boxes tab (or only shrinks in place); then it removes itself.
#pragma once

#include <functional>

#include "platform/object.h"
#include "platform/ui.h"

class CollectedKeyAnimationScript : public engine::Behaviour {
  public:
    static constexpr float FLIGHT_STEP_AT = 1.39f;
    static constexpr float CALLBACK_AFTER_FLIGHT = 0.45f;

    engine::Weak<engine::Image> backgroundImage;
    engine::Weak<engine::ScreenObject> keyTransform;
    engine::Weak<engine::ScreenObject> particles;
    engine::Weak<engine::ScreenObject> keyGlow;

    // The template the missions popup makes the animation from.
    static engine::Prefab Template();

    void MoveKeyToTab(engine::Vec2 target, std::function<void()> animationFinishedCallback);
    void ShowKey(std::function<void()> animationFinishedCallback);
};
