// The reveal over the power-up icon of a locked collection panel: it plays when the panel comes into view,
// and then holds for `animationLockTimer` seconds, during which a panel scrolled out and back does not
// reveal again. A panel refilled (a recycled map panel) stops it at once with Reset.
#pragma once

#include <string>

#include "platform/animation.h"
#include "platform/object.h"
#include "platform/ui.h"

class PowerupRevealAnimationController : public engine::Behaviour {
  public:
    static constexpr const char* SEQUENCE_PREFIX = "powerup_reveal_animation_sequence_";

    float animationLockTimer = 6;
    bool isAnimating = false;
    float animationTimer = 0;
    engine::Weak<engine::ScreenObject> powerupIconParent;
    engine::Weak<engine::Image> powerupIconImage;
    // The effect, with a child image "parent/icon".
    engine::Prefab revealEffectTemplate;
    // The screen camera, taken when the object starts (the installed camera, else the canvas's).
    const engine::Camera* camera = nullptr;
    bool isVisible = false;
    engine::Weak<engine::ScreenObject> currentAnimationObject;

    PowerupRevealAnimationController();

    void Reset();
    std::string SequenceId() const { return SEQUENCE_PREFIX + std::to_string(instanceNumber_); }

    void Start() override;
    void Update(float dt) override;

  private:
    void ActivateAnimation();
    bool PointIsVisibleToCamera(engine::Vec2 point) const;

    int instanceNumber_;
};
