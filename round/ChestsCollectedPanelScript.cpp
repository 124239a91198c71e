#include "round/ChestsCollectedPanelScript.h"

#include <string>

#include "round/RoundServices.h"

void ChestsCollectedPanelScript::Init(int currentCollectedChest, int dailyChestsCount) {
    RefreshData(currentCollectedChest, dailyChestsCount);
}

void ChestsCollectedPanelScript::RefreshData(int currentCollectedChest, int dailyChestsCount) {
    if (chestCountText)
        chestCountText->text = std::to_string(currentCollectedChest) + "/" + std::to_string(dailyChestsCount);
    // A limit of 0 shows an empty bar rather than a division by zero.
    if (fillImage)
        fillImage->fillAmount = dailyChestsCount > 0
                                    ? static_cast<float>(currentCollectedChest) / static_cast<float>(dailyChestsCount)
                                    : 0.0f;
}

void ChestsCollectedPanelScript::Update(float dt) {
    countdownTimer -= dt;
    if (countdownTimer > 0) return;
    countdownTimer += 1;
    if (countdownTimeText) countdownTimeText->text = RoundServices::Current().ChestLimitCountdownText();
}
