// A short message banner: fades in, stays `duration` seconds of real time, fades out; a tap dismisses it.
// The banner stays where it is once faded; the screen that showed it removes it.
#pragma once

#include <string>

#include "platform/object.h"

namespace engine {
class Button;
class CanvasGroup;
class Text;
}  // namespace engine

class FloatingMessageScript : public engine::Behaviour {
  public:
    static constexpr float FADE_IN_SECONDS = 0.25f;
    static constexpr float FADE_OUT_SECONDS = 0.2f;

    // Taken from the banner when unset: its button, its first text, its fading group.
    engine::Weak<engine::Button> button;
    engine::Weak<engine::Text> text;
    float duration = 3;
    bool exiting = false;

    void Init(const std::string& message);
    void AnimateEnter();
    void AnimateExit();
    // The banner's button.
    void OnBannerClicked();

  private:
    void TakeParts();
    engine::CanvasGroup* Group();
    bool listening_ = false;
};
