// The earlier flow's loading screen. So far its story hint: the reminder to use power-ups.
#pragma once

#include "platform/engine.h"

class LoadingGuiManager : public engine::Behaviour {
  public:
    // The story-hint popup; its first text child carries the hint.
    engine::Weak<engine::ScreenObject> storyUi;

    static constexpr float HINT_DELAY = 1.5f;

    void LoadStoryData(int val);
};
