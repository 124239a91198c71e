// The migration screen "Game Assets/Scenes/MigrationScreen": four slides for a player of the earlier
// edition (the new game, its redesign, what their resources became, where to ask), then a start button
// that confirms the migration to the backend and opens the lobby. A failed confirmation brings the start
// button back to try again.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/object.h"

class MigrationResourcesPanelScript;
class NavigationMarkerPanelScript;
class PopupAnimator;

namespace engine {
class Button;
class CanvasGroup;
class Screen;
class Text;
}  // namespace engine

class MigrationScreenManager : public engine::Behaviour {
  public:
    static constexpr const char* SCREEN_NAME = "Game Assets/Scenes/MigrationScreen";
    static constexpr const char* LOBBY_SCREEN = "Game Assets/Scenes/CollectionsRoomScreen";
    static constexpr float MOVE_DURATION = 0.15f;
    static constexpr float MOVE_BOUNCE_DURATION = 0.1f;
    static constexpr int PANEL_MOVE_LEFT = -1;
    static constexpr int PANEL_MOVE_RIGHT = 1;
    static constexpr std::array<const char*, 4> PANEL_TITLES = {"WELCOME TO A NEW BINGO EXPERIENCE!",
                                                                "REDESIGNED FROM SCRATCH", "YOUR RESOURCES ARE SAFE",
                                                                "STILL SOME QUESTIONS?"};
    static constexpr const char* SUBMIT_FAILED_MESSAGE = "We could not reach the server. Tap START to try again.";

    engine::Weak<NavigationMarkerPanelScript> navigationMarkerPanel;
    std::vector<engine::Weak<engine::ScreenObject>> panels;
    engine::Weak<engine::ScreenObject> containerTransform;
    int activeTipPanel = 1;
    engine::Weak<engine::ScreenObject> popupCanvas;
    engine::Prefab loadingPopupTemplate;
    engine::Prefab lettersAnimationTemplate;
    engine::Weak<engine::Button> leftButton, rightButton, startButton;
    bool startButtonActive = false;
    engine::Weak<engine::CanvasGroup> darkBackgroundLayerCanvas;
    engine::Weak<MigrationResourcesPanelScript> resourcesPanelScript;
    engine::Weak<engine::Text> titleText;
    engine::Weak<engine::Text> supportMailText;
    engine::Weak<engine::Text> messageText;
    engine::Weak<PopupAnimator> loadingPopup;

    static void Build(engine::Screen& screen);

    void Start() override;
    void OnLeftArrowButtonClicked() { ShowPreviousTipPanel(); }
    void OnRightArrowButtonClicked() { ShowNextTipPanel(); }
    void OnStartButtonClicked();
    void ShowPreviousTipPanel();
    void ShowNextTipPanel();
    void SetActivePanel(int direction, int panel);
    void UpdateMoveButtons(int activePanel);
    void UpdateTitle();
    void ShowStartButton();
    void StartEnterAnimation();
    void StartExitAnimation();
    void AnimateScreenExit();
    engine::Task FinishMigrationFlow();

  private:
    engine::ScreenObject* Panel(int number) const;
    engine::CanvasGroup* StartGroup() const;
    void SetMessage(const std::string& text);
    bool exiting_ = false;
};
