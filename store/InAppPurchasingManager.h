// The purchasing service's listener. Ready once the service has reported that it is initialised or that
// its initialisation failed; the start-up waits for that.
#pragma once

#include "core/BaseManager.h"

class InAppPurchasingManager : public BaseManager<InAppPurchasingManager> {
  public:
    bool isReady = false;
    bool initialized = false;

    void OnInitialized() {
        initialized = true;
        isReady = true;
    }
    void OnInitializeFailed() { isReady = true; }
};
