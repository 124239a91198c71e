// The start-up's services over the run's real managers: the first-time prompts' terms state and prompt,
// and the tournaments the splash screen waits for. GameApp installs one.
#pragma once

#include "core/StartupServices.h"

class GameStartupServices : public StartupServices {
  public:
    bool PrivacyPolicyPopupPending() override;
    void SetPrivacyPolicyPopupAccepted() override;
    bool SetTermsPromptExitCallback(engine::ScreenObject& prompt, std::function<void()> onExit) override;
    bool StartupLoadReady() override;
    void DumpStateToLog() override;
};
