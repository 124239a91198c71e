// The pre-round screen's chest counter: "collected/daily" with its fill bar, and the countdown to the
// daily limit's reset, written on the first frame and then once a second.
#pragma once

#include "platform/object.h"
#include "platform/ui.h"

class ChestsCollectedPanelScript : public engine::Behaviour {
  public:
    engine::Text* chestCountText = nullptr;
    engine::Image* fillImage = nullptr;
    engine::Text* countdownTimeText = nullptr;
    // Set up on the screen, not driven from here.
    engine::Text* chestMessageText = nullptr;
    engine::ScreenObject* chestCountPanel = nullptr;
    engine::ScreenObject* countdownPanel = nullptr;
    engine::Image* filledImage = nullptr;
    float countdownTimer = 0;

    void Init(int currentCollectedChest, int dailyChestsCount);
    void RefreshData(int currentCollectedChest, int dailyChestsCount);
    void Update(float dt) override;
};
