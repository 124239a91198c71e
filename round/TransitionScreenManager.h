// The transition screen "loadingGui" between the lobby and the bingo screen: tips by level and payer
// status that rotate on a timer or by arrows, a countdown, "Go!", the bingo letters, then the bingo
// screen. The last tip shown is remembered so the next visit continues with the following one.
#pragma once

#include <string>
#include <vector>

#include "core/TransitionScreenTipsData.h"
#include "platform/object.h"

namespace engine {
class Text;
}

class NavigationMarkerPanelScript;

class TransitionScreenManager : public engine::Behaviour {
  public:
    struct TipPanel {
        std::string id;
        // The template in `tipsPanelsTemplates`; the made object in `currentPanels`.
        engine::Prefab panelTemplate;
        engine::ScreenObject* panel = nullptr;
    };

    static constexpr const char* LAST_ACTIVE_PANEL_ID_KEY = "lastActivePanelId";
    static constexpr const char* BINGO_SCREEN = "bingoScreenScene";
    static constexpr float MOVE_DURATION = 0.15f;
    static constexpr float MOVE_BOUNCE_DURATION = 0.1f;
    static constexpr int PANEL_MOVE_LEFT = -1;
    static constexpr int PANEL_MOVE_RIGHT = 1;

    NavigationMarkerPanelScript* navigationMarkerPanel = nullptr;
    std::vector<TipPanel> tipsPanelsTemplates;
    std::vector<TipPanel> currentPanels;
    engine::Text* countdownTitle = nullptr;
    engine::Text* countdownText = nullptr;
    engine::ScreenObject* containerTransform = nullptr;
    int activeTipPanel = 1;
    float tipTimer = 0;
    float roundTimer = 0;
    float countdownTextTimer = 0;
    float TIP_DURATION = 5;
    float COUNTDOWN_DURATION = 3;
    engine::ScreenObject* popupCanvas = nullptr;
    engine::ScreenObject* tipsParent = nullptr;
    engine::Prefab bingoLettersAnimationTemplate;
    bool roundCountdownActive = false;
    std::string lastActivePanelId;
    TransitionScreenTipsData::LevelTip currentTips;
    std::vector<std::string> currentTipsList;

    void Start() override;
    void Update(float dt) override;
    void OnLeftArrowButtonClicked();
    void OnRightArrowButtonClicked();
    void ResetTipTimer() { tipTimer = TIP_DURATION; }
    void ShowPreviousTipPanel();
    void ShowNextTipPanel();
    void SetPanelActive(int direction, const std::string& panelId);
    void StartEnterAnimation();
    void StartExitAnimation();
    void CountdownCompleted();

  private:
    int IndexOf(const std::string& id) const;
    void ShowOnly(const std::string& id);
    float ContainerWidth() const;
};
