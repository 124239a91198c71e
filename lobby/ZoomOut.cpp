/*
 * Eases the scale towards its target while isOk holds; Update never clears isOk.
 */
#include "lobby/ZoomOut.h"

#include <algorithm>
#include <cmath>

void ZoomOut::Update(float dt) {
    if (!isOk) return;
    auto& s = object().rect.localScale;
    const float k = std::min(1.0f, dt * duration);
    s = s + (engine::Vec2{scale, scale} - s) * k;
}
