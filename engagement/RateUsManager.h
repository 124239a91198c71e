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
};
