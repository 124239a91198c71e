// Lifts a widget above a tutorial overlay: its own drawing layer with a sorting order, so it is drawn
// over the overlay and takes the taps there; off removes the layer again.
#pragma once

#include "platform/object.h"

class TutorialLift {
  public:
    static void Set(engine::ScreenObject* target, bool active, int sortingOrder);
    static bool IsLifted(const engine::ScreenObject* target);
};
