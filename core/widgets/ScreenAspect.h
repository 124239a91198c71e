// How elongated the screen is, its long side over its short one: the layouts are made for one way of
// holding the phone, so a "short" screen is short along the layout's long side either way up.
#pragma once

#include <algorithm>

#include "platform/device.h"

inline float ScreenAspect(const engine::Device& device) {
    const auto width = static_cast<float>(device.ScreenWidth());
    const auto height = static_cast<float>(device.ScreenHeight());
    const float shortSide = std::min(width, height);
    return shortSide > 0 ? std::max(width, height) / shortSide : 0;
}
