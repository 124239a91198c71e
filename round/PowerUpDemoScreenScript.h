// The bees' demo popup: an animation of the power-up's effect that can be replayed.
#pragma once

#include <string>

#include "core/PopupAnimator.h"

class PowerUpDemoScreenScript : public PopupAnimator {
  public:
    // The demo's animation player: the state it plays and how often it was started.
    struct DemoAnimator {
        std::string state;
        int plays = 0;
        void Play(const std::string& name) {
            state = name;
            ++plays;
        }
    };
    static constexpr const char* DEMO_STATE = "demo start";

    DemoAnimator animator;
    engine::Text* powerUpTitleText = nullptr;

    void Start() override;
    void OnReplayButtonClicked() { animator.Play(DEMO_STATE); }
    void OnCloseButtonClicked() { AnimateExit(); }
};
