// The no-internet popup: enters on its first frame, leaves when its continue button is pressed (the exit
// callback, set by the connectivity watchdog, then checks the connection again).
#pragma once

#include "core/PopupAnimator.h"

class NoInternetConnectionPopupScript : public PopupAnimator {
  public:
    // Over every layer of every screen (popups, tutorials, the update prompt): the way back to the
    // network must take its tap whatever is open.
    static constexpr int SORTING_ORDER = 950;

    void OnContinueButtonClicked() { AnimateExit(); }
    void Start() override { AnimateEnter(); }

    // The popup's template: dimmed background, panel with the message and a continue button.
    static engine::Prefab DefaultTemplate();
};
