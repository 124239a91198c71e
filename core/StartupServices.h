// What the start-up needs of the features after core: the terms prompt's state (first-time prompts), the
// readiness the splash screen waits for before it leaves (the tournaments), and their state in the log
// dump of a slow start-up. app/ implements it over the real managers and installs it through
// engine::Services; without one the prompt is not due and nothing is waited for.
#pragma once

#include <functional>

namespace engine {
class ScreenObject;
}

class StartupServices {
  public:
    virtual ~StartupServices() = default;

    // The installed services, or the neutral ones when none are.
    static StartupServices& Current();

    // The terms prompt: whether it is due, and its acceptance.
    virtual bool PrivacyPolicyPopupPending() { return false; }
    virtual void SetPrivacyPolicyPopupAccepted() {}
    // Hands `onExit` to the prompt made on `prompt`, to run once the player accepted and the prompt left;
    // false when the object holds no prompt.
    virtual bool SetTermsPromptExitCallback(engine::ScreenObject& /*prompt*/, std::function<void()> /*onExit*/) {
        return false;
    }

    // The splash screen leaves once this holds.
    virtual bool StartupLoadReady() { return true; }
    // Writes the waited-for features' state to the log.
    virtual void DumpStateToLog() {}
};
