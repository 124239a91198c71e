// The no-internet popup: enters on its first frame, leaves when its continue button is pressed (the exit
// callback, set by the connectivity watchdog, then checks the connection again).
#pragma once

#include "core/PopupAnimator.h"

class NoInternetConnectionPopupScript : public PopupAnimator {
  public:
    void OnContinueButtonClicked() { AnimateExit(); }
    void Start() override { AnimateEnter(); }

    // The popup's template: dimmed background, panel with the message and a continue button.
    static engine::Prefab DefaultTemplate();
};
