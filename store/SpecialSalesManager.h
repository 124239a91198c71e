// The welcome pack and daily bundle offers: the changes the sync's player update sends and clears.
#pragma once

#include <string>

#include "core/BaseManager.h"

class SpecialSalesManager : public BaseManager<SpecialSalesManager> {
  public:
    bool dataSubmitPending = false;
    bool welcomePackStartTimeSubmitPending = false;
    bool welcomePackPurchasedSubmitPending = false;
    bool dailyBundleStartTimeSubmitPending = false;
    bool dailyBundlePurchasedSubmitPending = false;
    bool dailyBundlePopupTriggerSubmitPending = false;

    bool welcomePackAvailable = false;
    bool dailyBundleAvailable = false;
    bool dailyBundlePurchased = false;
    bool dailyBundleEmptySlotActive = false;
    std::string dailyBundleStringId;
    // The once-a-day automatic daily-bundle prompt is still due in this run.
    bool dailyBundleLobbyPopupTrigger = false;
    std::string popupTriggerTime;

    bool IsDailyBundleAvailable() const {
        return dailyBundleAvailable && !dailyBundlePurchased && !dailyBundleEmptySlotActive;
    }
    // The automatic prompt was shown today.
    void SetLobbyPopupActivated();
};
