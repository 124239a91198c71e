// The rate-us prompt's state that the sync sends and the round feeds.
#pragma once

#include <string>

#include "core/BaseManager.h"

class RateUsManager : public BaseManager<RateUsManager> {
  public:
    bool activeInstanceSubmitPending = false;
    bool popupAcceptedSubmitPending = false;
    // Bingos of the last finished round, written by the round summary.
    int lastRoundBingosCount = 0;

    // The popup was shown for a condition instance; it is kept in the player record.
    void RegisterPopupShown(int conditionInstance);
    // The player accepted the popup at the given time text.
    void RegisterPopupAccepted(const std::string& acceptedTime);

    static constexpr const char* KEY_LAST_ACTIVATION_DATE = "last_rateus_popup_activation_date";
    // The store page of the app, opened when no in-app review is available.
    std::string storePageUrl;
    bool inAppReviewLoaded = false;

    // The popup is due now: not yet accepted (unless overridden), out of its cooldown, and the next
    // condition instance holds.
    bool RateUsTriggeringPending() const;
    void LoadAndroidInAppReview() { inAppReviewLoaded = true; }
    void OnRateUsPopupShown();
    void OnRateUsPopupAccepted();
    void OnRateUsPopupDeclined();

  private:
    bool ConditionHolds(const std::string& condition, int value) const;
    std::string InstanceNumber() const;
};
