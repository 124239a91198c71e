// The terms prompt of the start-up. Its text carries the links to the terms page and the privacy-policy
// page; its exit callback runs once the prompt has left after the player accepted.
#pragma once

#include <functional>
#include <string>

#include "core/PopupRegistry.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/ui.h"

class TermsOfServicePopupScript : public engine::Behaviour, public engine::PointerHandler {
  public:
    static constexpr const char* TERMS_LINK = "terms_of_service";
    static constexpr const char* PRIVACY_LINK = "privacy_policy";

    std::function<void()> exitCallback;
    bool accepted = false;
    engine::Weak<engine::Text> text;
    // The two pages, from the settings.
    std::string termsOfServiceUrl;
    std::string privacyPolicyUrl;

    void SetExitCallback(std::function<void()> callback) { exitCallback = std::move(callback); }
    void OnAcceptButtonClicked() {
        accepted = true;
        if (exitCallback) exitCallback();
    }
    void OnAgreeButtonClicked() { OnAcceptButtonClicked(); }
    // Every tap on the prompt: a tap on a link opens its page.
    void OnPointerClick(const engine::Touch& touch) override;
    void OnEnable() override { PopupRegistry::Shown(*this); }
    void OnDisable() override { PopupRegistry::Gone(*this); }
};
