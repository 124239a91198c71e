/*
 * Each Update moves the object a fraction t of the way from where it is now, not from startGo, to
 * lastGo; it does nothing until SetInfo has run.
 */
#include "lobby/Movement.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "round/ScreenPoints.h"

void Movement::SetInfo(engine::ScreenObject* from, engine::ScreenObject* to) {
    startGo = engine::Weak<engine::ScreenObject>(from);
    lastGo = engine::Weak<engine::ScreenObject>(to);
    currentLerpTime = 0;
    isOk = true;
}

void Movement::Update(float dt) {
    currentLerpTime = std::min(currentLerpTime + dt, lerpTime);
    // With lerpTime 1, t climbs from 0 to sin(0.3π), about 0.81, and stays there, so later frames
    // still close 81% of the gap left.
    t = lerpTime > 0 ? std::sin(currentLerpTime / lerpTime * std::numbers::pi_v<float> * 0.3f) : 1;
    const engine::ScreenObject* target = lastGo.get();
    if (!isOk || !target) return;
    const engine::Vec2 here = ScreenPoints::WorldPosition(object());
    const engine::Vec2 there = ScreenPoints::WorldPosition(*target);
    ScreenPoints::SetWorldPosition(object(), here + (there - here) * std::clamp(t, 0.0f, 1.0f));
}
