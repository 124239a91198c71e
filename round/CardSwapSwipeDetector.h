// A vertical swipe on a phone with 3 or 4 cards swaps the cards on screen, when the player's
// card-swipe switch is on. Decided once, on the first frame of the bingo screen.
#pragma once

#include "platform/object.h"

class BingoCardsPanelManager;

class CardSwapSwipeDetector : public engine::Behaviour {
  public:
    engine::Vec2 fingerDownPosition{};
    engine::Vec2 fingerUpPosition{};
    float minDistanceForSwipe = 20;
    BingoCardsPanelManager* cardsPanelManager = nullptr;

    void Start() override;
    void Update(float dt) override;

  private:
    void DetectSwipe();
};
