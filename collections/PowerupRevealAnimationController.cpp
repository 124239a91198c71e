/*
 * Watches whether its object is inside the camera's view and starts the reveal when it enters.
 * Update drives both the lock timer and the visibility test, while a sequence hides and restores
 * the icon under the effect. Reset undoes whatever part of this is still running.
 */
#include "collections/PowerupRevealAnimationController.h"

#include <algorithm>

#include "collections/RewardWidgets.h"
#include "platform/frame.h"
#include "platform/sequencer.h"
#include "round/ScreenPoints.h"

namespace {
// Gives each controller its own sequence id, so that Reset kills no other panel's reveal.
int nextInstanceNumber = 1;
}  // namespace

PowerupRevealAnimationController::PowerupRevealAnimationController() : instanceNumber_(nextInstanceNumber++) {}

void PowerupRevealAnimationController::Start() { camera = &engine::Camera::Main(); }

void PowerupRevealAnimationController::Reset() {
    isAnimating = false;
    animationTimer = 0;
    // The icon is shown again here because killing the sequence between 2 and 3.5 seconds would
    // otherwise leave it hidden.
    if (engine::ScreenObject* icon = powerupIconParent.get()) icon->SetActive(true);
    engine::Engine::Current().sequencer().Kill(SequenceId());
    if (engine::ScreenObject* effect = currentAnimationObject.get()) effect->Destroy();
    currentAnimationObject = {};
}

bool PowerupRevealAnimationController::PointIsVisibleToCamera(engine::Vec2 point) const {
    const engine::Camera& view = camera ? *camera : engine::Camera::Main();
    const engine::Vec2 p = view.WorldToViewportPoint(point);
    return p.x >= 0 && p.x <= 1 && p.y >= 0 && p.y <= 1;
}

void PowerupRevealAnimationController::Update(float dt) {
    if (isAnimating) {
        // Visibility is not looked at while the lock runs, so isVisible stays true and leaving and
        // returning in that time goes unnoticed.
        animationTimer -= dt;
        if (animationTimer < 0) isAnimating = false;
        return;
    }
    // Only the change from outside to inside starts a reveal; a panel that stays in view after the
    // lock does not repeat it.
    if (!PointIsVisibleToCamera(reward_widgets::WorldPosition(&object()))) {
        isVisible = false;
    } else if (!isVisible) {
        isVisible = true;
        ActivateAnimation();
    }
}

void PowerupRevealAnimationController::ActivateAnimation() {
    isAnimating = true;
    animationTimer = animationLockTimer;
    engine::ScreenObject* effect = object().Instantiate(revealEffectTemplate, "powerup reveal");
    currentAnimationObject = engine::Weak<engine::ScreenObject>(effect);
    if (engine::ScreenObject* icon = powerupIconParent.get())
        ScreenPoints::SetWorldPosition(*effect, reward_widgets::WorldPosition(icon));
    if (auto* picture = reward_widgets::ComponentAt<engine::Image>(effect, "parent/icon"); picture && powerupIconImage)
        picture->sprite = powerupIconImage->sprite;

    engine::Weak<engine::ScreenObject> icon = powerupIconParent;
    engine::Weak<engine::ScreenObject> effectHandle(effect);
    auto s = engine::Engine::Current().sequencer().CreateSequence();
    s->SetId(SequenceId()).SetOwner(this);
    s->AppendInterval(2.0f).AppendCallback([icon] {
        if (engine::ScreenObject* o = icon.get()) o->SetActive(false);
    });
    s->AppendInterval(1.5f).AppendCallback([icon] {
        if (engine::ScreenObject* o = icon.get()) o->SetActive(true);
    });
    // A lock shorter than the reveal ends the effect when the icon is back.
    s->AppendInterval(std::max(0.0f, animationLockTimer - 3.5f)).AppendCallback([effectHandle] {
        if (engine::ScreenObject* o = effectHandle.get()) o->Destroy();
    });
}
