// The pre-round screen's chest counter: "current/maximum" and a fill bar.
#pragma once

#include <string>

#include "platform/engine.h"

class ChestsCollectedPanelScript : public engine::Behaviour {
public:
    std::string counterText;
    float fillAmount = 0;

    void Init(int currentCollectedChest, int dailyChestsCount) { RefreshData(currentCollectedChest, dailyChestsCount); }
    void RefreshData(int currentCollectedChest, int dailyChestsCount) {
        counterText = std::to_string(currentCollectedChest) + "/" + std::to_string(dailyChestsCount);
        // A limit of 0 shows an empty bar rather than a division by zero.
        fillAmount = dailyChestsCount > 0 ? static_cast<float>(currentCollectedChest) / dailyChestsCount : 0.0f;
    }
};
