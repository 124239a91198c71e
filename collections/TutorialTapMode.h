// A control lifted above the tutorial overlay: its own drawing layer at order 12, a touch receiver, and
// an input group that the map's locked input group above it does not switch off.
#pragma once

#include "platform/object.h"

namespace TutorialTapMode {

inline constexpr int SORTING_ORDER = 12;

// On adds the three components (once), off removes them again.
void Set(engine::ScreenObject& target, bool active);

}  // namespace TutorialTapMode
