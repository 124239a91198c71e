// Whether each first-time prompt is due, and the record that it was shown.
#pragma once

#include "core/BaseManager.h"

class FTUEManager : public BaseManager<FTUEManager> {
  public:
    // The gameplay record's `introductory_slides_enabled`.
    bool introductorySlidesEnabled = false;

    // The terms prompt is due while the record holds no acceptance.
    bool PrivacyPolicyPopupPending() const;
    // Records the acceptance (device local time, invariant form) and asks for a backend sync.
    void SetPrivacyPolicyPopupAccepted();
    // Before the player's first round.
    bool IntroductorySlidesPending() const;
};
