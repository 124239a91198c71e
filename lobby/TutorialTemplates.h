// The built-in look of the guided tutorials: the overlay, a spotlight, a hand and the six tooltip kinds.
#pragma once

#include "platform/object.h"

namespace TutorialTemplates {

engine::Prefab Overlay();
engine::Prefab Spotlight();
engine::Prefab Hand();
// Kinds 1 to 6 (left, right or top of the target, with or without a button); an empty template otherwise.
engine::Prefab Tooltip(int tooltipType);

}  // namespace TutorialTemplates
