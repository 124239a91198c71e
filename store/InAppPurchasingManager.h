// The purchasing service's listener. Ready once the service has reported that it is initialised or that
// its initialisation failed; the start-up waits for that.
#pragma once

#include <functional>

#include "core/BaseManager.h"

class InAppPurchasingManager : public BaseManager<InAppPurchasingManager> {
  public:
    bool isReady = false;
    bool initialized = false;
    // Called after every purchase that was processed successfully.
    std::function<void()> purchaseCompletedListener;

    void SetPurchaseCompletedListener(std::function<void()> callback) {
        purchaseCompletedListener = std::move(callback);
    }
    void NotifyPurchaseCompleted() {
        if (purchaseCompletedListener) {
            auto listener = purchaseCompletedListener;
            listener();
        }
    }

    void OnInitialized() {
        initialized = true;
        isReady = true;
    }
    void OnInitializeFailed() { isReady = true; }
};
