// A transient message banner: fades in, stays `duration` seconds, fades out; a tap dismisses it.
#pragma once

#include <string>

#include "platform/engine.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

class FloatingMessageScript : public engine::Behaviour {
public:
    static constexpr float FADE_IN_SECONDS = 0.25f;
    static constexpr float FADE_OUT_SECONDS = 0.2f;

    float duration = 3;
    bool exiting = false;

    void Init(const std::string& message);
    void AnimateExit();
    // A tap on the banner.
    void Dismiss() { AnimateExit(); }

private:
    engine::CanvasGroup* Group();
    bool listening_ = false;
};
