// The introductory slides shown once, between the start of the player's first round and its transition
// screen: slides paged with arrows and a Next button, page dots, and a Start button brought in on the
// last slide that leads on to the transition screen.
#pragma once

#include <array>
#include <vector>

#include "platform/object.h"

namespace engine {
class CanvasGroup;
}
class NavigationMarkerPanelScript;

class IntroductorySlidesScreenManager : public engine::Behaviour {
  public:
    static constexpr const char* SCREEN_NAME = "IntroductorySlidesScene";
    static constexpr const char* NEXT_SCREEN = "Game Assets/Scenes/loadingGui";
    static constexpr const char* PANELS_SEQUENCE_ID = "intro_slides_panels";
    static constexpr float MOVE_DURATION = 0.15f;
    static constexpr float MOVE_BOUNCE_DURATION = 0.1f;
    static constexpr int PANEL_MOVE_LEFT = -1;
    static constexpr int PANEL_MOVE_RIGHT = 1;
    // Slides with an event of their own.
    static constexpr int EVENT_SLIDES = 5;

    std::vector<engine::ScreenObject*> panels;
    NavigationMarkerPanelScript* navigationMarkerPanel = nullptr;
    engine::ScreenObject* containerTransform = nullptr;
    engine::ScreenObject* leftButton = nullptr;
    engine::ScreenObject* rightButton = nullptr;
    engine::CanvasGroup* nextButton = nullptr;
    engine::CanvasGroup* startButton = nullptr;
    engine::CanvasGroup* darkBackgroundLayerCanvas = nullptr;

    // 1-based number of the slide shown.
    int activeTipPanel = 1;
    bool startButtonActive = false;
    std::array<bool, EVENT_SLIDES> slideActivated{};

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnLeftArrowButtonClicked() { ShowPreviousTipPanel(); }
    void OnRightArrowButtonClicked() { ShowNextTipPanel(); }
    void OnNextButtonClicked() { ShowNextTipPanel(); }
    void OnStartButtonClicked();

    void ShowPreviousTipPanel();
    void ShowNextTipPanel();
    void SetActivePanel(int direction, int panel);
    void UpdateMoveButtons(int activePanel);
    void ShowNextButton();
    void HideNextButton();
    void ShowStartButton();
    void StartEnterAnimation();
    void StartExitAnimation();

  private:
    int Count() const { return static_cast<int>(panels.size()); }
    void BringButtonIn(engine::CanvasGroup* button);
    void SendSlideEvent(int panel);
    bool leaving_ = false;
};
