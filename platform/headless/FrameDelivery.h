// Answers of the headless outside services: delivered on the main thread, `frames` frames from now
// (in the next-frame phase), as a real service's main-thread continuation would be.
#pragma once

#include <functional>

#include "platform/frame.h"

namespace engine {

inline void DeliverAfterFrames(int frames, std::function<void()> work) {
    Engine* engine = Engine::TryCurrent();
    if (!engine) {
        // No frame step to wait for (a bare unit test of the service): answer at once.
        work();
        return;
    }
    if (frames <= 1) {
        engine->RunNextFrame(nullptr, std::move(work));
        return;
    }
    engine->RunNextFrame(nullptr, [frames, work = std::move(work)] { DeliverAfterFrames(frames - 1, work); });
}

}  // namespace engine
