// The engagement popups the lobby opens: the missions popup and its lobby button, the after-round
// missions summary, the key flight to the missions button, the mystery boxes opening and the
// notifications explanation.
#pragma once

#include <functional>

#include "core/CurrenciesDisplay.h"
#include "core/widgets/SmallPopup.h"

class DailyMissionsButtonScript : public engine::Behaviour {
  public:
    engine::Weak<engine::Text> countText;
    engine::Weak<engine::ScreenObject> claimMarker;
    std::function<void()> buttonClickedCallback;
    bool sortingOverridden = false;
    int sortingOrder = 0;

    void Start() override { UpdateState(); }
    void UpdateState();
    void SetOverrideSorting(bool active, int order);
    void OnButtonClicked();
};

class DailyMissionsAndMysteryBoxesPopupManager : public SmallPopup {
  public:
    CurrenciesDisplay* currenciesHud = nullptr;
    void Init(CurrenciesDisplay* currenciesHudManager);
};

class DailyMissionsSummaryScreenManager : public SmallPopup {
  public:
    std::function<void()> missionsClaimedCallback;
    void Start() override;
    void OnContinueButtonClicked();

  protected:
    void Layout() override;
};

// A key that flies to the missions button and removes itself.
class CollectedKeyPostBingoAnimationScript : public engine::Behaviour {
  public:
    static constexpr float FLIGHT_SECONDS = 0.8f;
    engine::Weak<engine::ScreenObject> key;
    void MoveKeyToButton(engine::Vec2 target, std::function<void()> finishedCallback);
};

class MysteryBoxesOpeningScreenManager : public SmallPopup {
  public:
    int keysCollected = 0;
    void Init(int keys);
};

class NotificationsExplainedPopupScript : public SmallPopup {
  public:
    // True when the player accepts, false when the player declines; then the popup exits.
    std::function<void(bool)> onExitCallback;
    void OnAcceptButtonClicked() { Answer(true); }
    void OnDeclineButtonClicked() { Answer(false); }

  protected:
    void Layout() override;

  private:
    void Answer(bool accepted);
};
