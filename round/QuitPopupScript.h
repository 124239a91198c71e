// The bingo screen's "leave the round?" popup: quit or stay, each followed by the popup's exit.
#pragma once

#include <functional>

#include "core/PopupAnimator.h"

class QuitPopupScript : public PopupAnimator {
  public:
    engine::Button* quitButton = nullptr;
    engine::Button* stayButton = nullptr;

    // The popup template: panel, title, quit and stay buttons.
    static void BuildTemplate(engine::ScreenObject& root);

    void Init(std::function<void()> quitButtonCallback, std::function<void()> stayButtonCallback);
    void OnQuitButtonClicked();
    void OnStayButtonClicked();

  private:
    std::function<void()> quitCallback_;
    std::function<void()> stayCallback_;
};
