// The terms prompt. Its exit callback runs once the prompt has left after the player accepted.
#pragma once

#include <functional>

#include "core/PopupRegistry.h"
#include "platform/engine.h"

class TermsOfServicePopupScript : public engine::Behaviour {
  public:
    std::function<void()> exitCallback;
    bool accepted = false;

    void SetExitCallback(std::function<void()> callback) { exitCallback = std::move(callback); }
    void OnAcceptButtonClicked() {
        accepted = true;
        if (exitCallback) exitCallback();
    }
    void OnEnable() override { PopupRegistry::Shown(*this); }
    void OnDisable() override { PopupRegistry::Gone(*this); }
};
