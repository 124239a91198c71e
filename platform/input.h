// The input of a frame: touches and the back key.
#pragma once

#include <vector>

#include "platform/types.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    TouchPhase phase = TouchPhase::Began;
};

// The input of the current frame: touches and the back key, delivered in phase 2.
struct InputState {
    std::vector<Touch> touches;
    bool backKeyDown = false;
    int touchCount() const { return static_cast<int>(touches.size()); }
};

}  // namespace engine
