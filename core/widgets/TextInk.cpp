/*
 * Picks the ink by weighted brightness: pure green gives 0.59 and gets dark ink, pure red gives
 * 0.3 and gets white.
 */
#include "core/widgets/TextInk.h"

engine::Color TextInkOn(engine::Color fill) {
    const float luminance = 0.3f * fill.r + 0.59f * fill.g + 0.11f * fill.b;
    return luminance > 0.5f ? engine::Color{0.1f, 0.08f, 0.16f, 1} : engine::Color::White();
}
