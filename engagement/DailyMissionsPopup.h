// The day's missions in the lobby: the missions button (missions done of three, a dot while a claim
// waits) and its two-tab popup: the missions with their claims, and the mystery-boxes tab the key of the
// third claim flies to, under the countdowns of both cycles.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/CurrenciesDisplay.h"
#include "core/widgets/SmallPopup.h"
#include "engagement/ActiveMissionData.h"
#include "platform/audio.h"
#include "platform/formats.h"

class MysteryBoxesTabManager;

class DailyMissionsButtonScript : public engine::Behaviour {
  public:
    engine::Weak<engine::Text> buttonText;
    engine::Weak<engine::ScreenObject> notificationIcon;
    // Lifted above the lobby's overlay: the dot then stays hidden.
    bool sortingOverrideActive = false;

    void Start() override;
    void OnDestroy() override;
    void UpdateState();
    void SetOverrideSorting(bool active, int sortingOrder);
};

class DailyMissionPopupPanelScript : public engine::Behaviour {
  public:
    engine::Weak<engine::Image> missionIcon;
    engine::Weak<engine::Image> progressbarFillColor;
    engine::Weak<engine::Image> missionRewardIcon;
    engine::Weak<engine::Image> panelBackground;
    engine::Weak<engine::Image> panelCompletedBackground;
    engine::Weak<engine::Text> missionName;
    engine::Weak<engine::Text> missionProgress;
    engine::Weak<engine::Text> rewardAmountLabel;
    engine::Weak<engine::Text> rewardClaimedLabel;
    engine::Weak<engine::Button> claimButton;
    std::function<void(int, int)> claimButtonClickedCallback;
    int missionId = 0;
    int missionIndex = 0;
    int totalSteps = 0;

    void Init(int index, int id, const std::string& name, const std::string& icon, int currentSteps, int total,
              std::function<void(int, int)> claimCallback);
    void SetReward(const std::string& rewardIcon, int rewardAmount);
    void SetCompletedMission();
    void SetClaimedReward();
    void OnClaimButtonClicked();

    // One row of the tab, under `parent` at `position`.
    static DailyMissionPopupPanelScript* Make(engine::ScreenObject* parent, const std::string& name,
                                              engine::Vec2 position);
};

class DailyMissionsTabManager : public engine::Behaviour {
  public:
    std::vector<engine::Weak<DailyMissionPopupPanelScript>> missionPanels;
    std::vector<ActiveMissionData> activeMissionsData;
    engine::Weak<engine::CanvasGroup> gridCanvasGroup;
    engine::Weak<engine::ScreenObject> activeMissionsText;
    engine::Weak<engine::ScreenObject> completedMissionsText;
    CurrenciesDisplay* currenciesHudManager = nullptr;
    std::function<void()> keyCollectedCallback;

    void Init(const std::vector<ActiveMissionData>& missions, CurrenciesDisplay* currenciesHud,
              std::function<void()> keyCollected);
    void RefreshMissionsData(const std::vector<ActiveMissionData>& missions);
    // "All done today! New missions soon" once all three are claimed, else the open-missions header.
    void ShowHeader();
    // The rows fade out, take the new missions and fade back in.
    void UpdateActiveMissions(const std::vector<ActiveMissionData>& missions);
    void OnMissionClaimedCallback(int id, int rowIndex);
};

class DailyMissionsAndMysteryBoxesPopupManager : public SmallPopup {
  public:
    static constexpr int FLYING_TICKETS = 5;

    engine::Weak<engine::ScreenObject> tab1Content;
    engine::Weak<engine::ScreenObject> tab2Content;
    engine::Weak<engine::Toggle> dailyMissionsTabToggle;
    engine::Weak<engine::Toggle> mysteryBoxesTabToggle;
    engine::Color selectedTabTextColor{1, 1, 1, 1};
    engine::Color unselectedTabTextColor{0.7f, 0.66f, 0.85f, 1};
    std::string selectedTabTextFont = "bold";
    std::string unselectedTabTextFont;
    engine::Weak<engine::Text> dailyMissionsTabText;
    engine::Weak<engine::Text> mysteryBoxesTabText;
    engine::Weak<engine::Text> missionsResetText;
    engine::Weak<engine::Text> mysteryBoxOpeningText;
    engine::Weak<DailyMissionsTabManager> dailyMissionsTabManager;
    engine::Weak<MysteryBoxesTabManager> mysteryBoxesTabManager;
    engine::DateTime dailyMissionsResetTime;
    engine::DateTime mysteryBoxOpeningTime;
    engine::Prefab collectedKeyAnimationPopup;
    engine::Weak<engine::AudioSource> keyAudioSource;
    std::string keyAppearSfx = "key_appear";
    std::string keyHudSfx = "key_hud";
    float updateTimer = 0;
    bool countdownRunning = false;
    CurrenciesDisplay* currenciesHud = nullptr;

    // The template the lobby makes the popup from.
    static engine::Prefab Template();

    void Init(CurrenciesDisplay* currenciesHudManager);
    void OnTabChanged();
    void OnKeyCollected();
    void RefreshActiveMissions();

    void Start() override;
    void Update(float dt) override;
    void OnDestroy() override;

  private:
    void StartCountdownCheck();
    void PlaySfx(const std::string& clip);
};
