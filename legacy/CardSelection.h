// The earlier flow's card-selection screen. So far its story hint: one hint for each of the player's
// first three rounds.
#pragma once

#include "platform/engine.h"

class CardSelection : public engine::Behaviour {
  public:
    // The story-hint popup; its first text child carries the hint.
    engine::Weak<engine::ScreenObject> storyUi;

    static constexpr float HINT_DELAY = 1;

    // The hint for the number of rounds recorded so far; none from the third on.
    void LoadStoryData(int roundPlayed);
};
