/*
 * Turns a clamped value into a fill share: 30 between 20 and 40 fills 0.5.
 */
#include "core/widgets/Slider.h"

#include <algorithm>

void Slider::SetValue(float v) {
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    value_ = std::clamp(v, low, high);
    // Equal bounds give 0 instead of a division by zero.
    if (engine::Image* image = fill.get()) image->fillAmount = high > low ? (value_ - low) / (high - low) : 0;
}
