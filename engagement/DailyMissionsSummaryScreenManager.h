// The after-round missions summary: each row animates the round's progress; a mission that stands at its
// target must be claimed before the continue button comes in. Continuing completes what was reached and,
// with all three claimed, hands over to the lobby's key flight.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/widgets/SmallPopup.h"
#include "engagement/ActiveMissionData.h"
#include "platform/audio.h"

class DailyMissionSummaryPanelScript : public engine::Behaviour {
  public:
    static constexpr float FILL_SECONDS = 0.4f;
    static constexpr float CLAIM_RISE = 65;

    engine::Weak<engine::Image> missionIcon;
    engine::Weak<engine::Image> progressbarFillColor;
    engine::Weak<engine::Image> missionRewardIcon;
    engine::Weak<engine::Image> panelBackground;
    engine::Weak<engine::Image> panelCompletedBackground;
    engine::Weak<engine::Image> completedIcon;
    engine::Weak<engine::Text> missionName;
    engine::Weak<engine::Text> missionProgress;
    engine::Weak<engine::Text> rewardAmountLabel;
    engine::Weak<engine::Text> rewardClaimedLabel;
    engine::Weak<engine::Button> claimButton;
    engine::Weak<engine::ScreenObject> particles;
    engine::Weak<engine::ScreenObject> buttonShine;
    engine::Weak<engine::Image> claimButtonImage;
    engine::Weak<engine::ScreenObject> claimButtonRectTransform;
    std::function<void(int, int)> claimButtonClickedCallback;
    int missionId = 0;
    int missionIndex = 0;
    int totalSteps = 0;

    void Init(int index, int id, const std::string& name, bool completed, bool claimed, const std::string& icon,
              int previousSteps, int total, std::function<void(int, int)> claimCallback);
    void SetReward(const std::string& rewardIcon, int rewardAmount);
    // After `sequenceDelay` seconds the bar fills to `currentSteps`; reaching the target brings the claim.
    void UpdateProgress(int currentSteps, float sequenceDelay);
    void OnClaimButtonClicked();
    void AnimateClaim();

    static DailyMissionSummaryPanelScript* Make(engine::ScreenObject* parent, const std::string& name,
                                                engine::Vec2 position);

  private:
    void AnimateCompletion();
    float claimRestY_ = 0;
};

class DailyMissionsSummaryScreenManager : public SmallPopup {
  public:
    static constexpr float ROW_STAGGER = 0.15f;
    static constexpr int FLYING_TICKETS = 5;
    static constexpr float CONTINUE_FROM_Y = 240;
    static constexpr float CONTINUE_OVERSHOOT_Y = 125;
    static constexpr float CONTINUE_REST_Y = 115;

    std::vector<engine::Weak<engine::ScreenObject>> missionPanels;
    engine::Weak<engine::Button> continueButton;
    std::vector<engine::Weak<DailyMissionSummaryPanelScript>> missionPanelsList;
    std::vector<ActiveMissionData> activeMissionsData;
    int claimableMissionsCount = 0;
    int claimedMissionsCount = 0;
    float missionsUpdateDelay = 1.2f;
    engine::Weak<engine::AudioSource> progressSfx;
    std::function<void()> missionsClaimedCallback;

    // The template the lobby makes the summary from.
    static engine::Prefab Template();

    void SetOnMissionsClaimedCallback(std::function<void()> callback) { missionsClaimedCallback = std::move(callback); }
    void OnMissionClaimedCallback(int id, int rowIndex);
    void OnContinueButtonClicked();

    void Start() override;

  private:
    void ShowContinueButton();
    bool continued_ = false;
};
