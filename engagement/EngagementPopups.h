// The engagement popups the lobby opens: the missions popup and its lobby button, the after-round
// missions summary and the notifications explanation.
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

class MysteryBoxesTabManager;

class DailyMissionsAndMysteryBoxesPopupManager : public SmallPopup {
  public:
    CurrenciesDisplay* currenciesHud = nullptr;
    engine::Weak<MysteryBoxesTabManager> mysteryBoxesTab;
    void Init(CurrenciesDisplay* currenciesHudManager);
    // The keys held, refreshed once a second while the popup is open.
    void Update(float dt) override;

  protected:
    void Layout() override;

  private:
    float tabRefreshTimer_ = 1;
};

class DailyMissionsSummaryScreenManager : public SmallPopup {
  public:
    std::function<void()> missionsClaimedCallback;
    void Start() override;
    void OnContinueButtonClicked();

  protected:
    void Layout() override;
};

class NotificationsExplainedPopupScript : public SmallPopup {
  public:
    // True when the player accepts, false when the player declines; then the popup exits.
    std::function<void(bool)> onExitCallback;
    void Init(std::function<void(bool)> callback) { onExitCallback = std::move(callback); }
    void OnAcceptButtonClicked() { Answer(true); }
    void OnDeclineButtonClicked() { Answer(false); }

  protected:
    void Layout() override;

  private:
    void Answer(bool accepted);
};
