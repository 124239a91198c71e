// The opening screen of the weekly mystery boxes: seven boxes, one key a box; each opened box shows its
// reward, and once no key is left the claim button flies the rewards to the counters and closes the
// screen (there is no other way out).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/widgets/SmallPopup.h"
#include "engagement/MysteryBoxReward.h"
#include "platform/audio.h"

class MysteryBoxesPanelScript;

class MysteryBoxesOpeningScreenManager : public SmallPopup {
  public:
    static constexpr const char* IDLE_SEQUENCE_ID = "mystery_boxes_opening_idle";
    static constexpr int BOX_COUNT = 7;
    static constexpr float CLAIM_BUTTON_DELAY = 1.0f;
    static constexpr float CLAIM_STEP_SECONDS = 0.1f;
    static constexpr float EXIT_AFTER_CLAIM_SECONDS = 0.6f;

    std::vector<engine::Weak<MysteryBoxesPanelScript>> mysteryBoxes;
    engine::Weak<engine::ScreenObject> keysRemainingPanel;
    engine::Weak<engine::ScreenObject> keyIcon;
    engine::Weak<engine::ScreenObject> claimButton;
    engine::Weak<engine::ScreenObject> claimedText;
    engine::Weak<engine::Text> keysRemainingText;
    engine::Color noKeysRemainingColor{0.6f, 0.6f, 0.6f, 1};
    int keysCollected = 0;
    std::vector<MysteryBoxReward> rewardsList;
    std::vector<int> idleBoxesIndex;
    engine::Prefab keyPrefab;
    engine::Weak<engine::AudioSource> popupAudioSource;
    std::string boxSelectedSfx;
    std::string boxOpeningSfx;
    bool clickLocked = false;

    // The template the lobby makes the screen from.
    static engine::Prefab Template();

    void Init(int keys);
    void OnBoxClicked(int boxIndex);
    void OnClaimButton();
    void AnimateKey(engine::Vec2 boxPosition, std::function<void()> finishedCallback);
    // Flies every opened box's reward; returns the seconds the flights take to start.
    float AnimateRewards();
    void ShowClaimButton();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    MysteryBoxesPanelScript* Box(int index) const;
    // True while a closed box with a reward is left to open.
    bool HasBoxToOpen() const;
    void CountDownKeys();
    void PlaySfx(const std::string& clip);
    void StartIdleLoop();
    bool claimed_ = false;
};
