/*
 * Closes part of the remaining scale gap each frame; capping the share at 1 keeps long frames from
 * overshooting.
 */
#include "lobby/ZoomIn.h"

#include <algorithm>
#include <cmath>

void ZoomIn::Update(float dt) {
    if (!isOk) return;
    auto& s = object().rect.localScale;
    const float k = std::min(1.0f, dt * duration);
    s = s + (engine::Vec2{scale, scale} - s) * k;
    if (std::abs(s.x - scale) < 0.001f && std::abs(s.y - scale) < 0.001f) isOk = false;
}
