// The earlier flow's loading screen: the current city's background and the story hint reminding the
// player to use power-ups.
#pragma once

#include "platform/object.h"
#include "platform/ui.h"

class LoadingGuiManager : public engine::Behaviour {
  public:
    engine::Weak<engine::Image> BG;
    // The story-hint popup; its first text child carries the hint.
    engine::Weak<engine::ScreenObject> storyUi;

    static constexpr float HINT_DELAY = 1.5f;

    void LoadStoryData(int val);

    // The city's background replaces the laid-out one when the catalogue has one.
    void Start() override;
};
