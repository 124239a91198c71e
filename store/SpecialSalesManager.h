// The welcome pack and daily bundle offers: the changes the sync's player update sends and clears.
#pragma once

#include "core/BaseManager.h"

class SpecialSalesManager : public BaseManager<SpecialSalesManager> {
  public:
    bool dataSubmitPending = false;
    bool welcomePackStartTimeSubmitPending = false;
    bool welcomePackPurchasedSubmitPending = false;
    bool dailyBundleStartTimeSubmitPending = false;
    bool dailyBundlePurchasedSubmitPending = false;
    bool dailyBundlePopupTriggerSubmitPending = false;
};
