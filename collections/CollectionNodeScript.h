// One milestone node of a collection panel: four looks (locked, unlocked, craftable, crafted), its reward
// icon, a light flash on state changes and the floating amount of a coin reward.
#pragma once

#include <functional>
#include <string>

#include "core/CollectionsMilestonesRewardsData.h"
#include "platform/object.h"
#include "platform/types.h"

namespace engine {
class Image;
}

class CollectionNodeRewardScript;

class CollectionNodeScript : public engine::Behaviour {
  public:
    // A node is in one of these at a time. Changing material amounts switch it between unlocked
    // and craftable only.
    static constexpr int STATE_LOCKED = 1;
    static constexpr int STATE_UNLOCKED = 2;
    static constexpr int STATE_CRAFTABLE = 3;
    static constexpr int STATE_CRAFTED = 4;

    engine::Image* lockedImage = nullptr;
    engine::Image* unlockedImage = nullptr;
    engine::Image* craftedImage = nullptr;
    engine::Image* rewardMarker = nullptr;
    // Shown only for the length of a flash.
    engine::Image* buttonLight = nullptr;
    // The icon is created under this object; without it Init makes none.
    engine::ScreenObject* rewardParent = nullptr;
    engine::ScreenObject* craftPanel = nullptr;
    engine::ScreenObject* openPanel = nullptr;
    engine::ScreenObject* craftButton = nullptr;
    engine::ScreenObject* rewardPanel = nullptr;
    engine::ScreenObject* craftedShadow = nullptr;
    // Handed back in both callbacks, so the receiver knows which milestone was tapped.
    int nodeIndex = 1;
    int currentState = STATE_LOCKED;
    engine::Prefab coinRewardTemplate;
    // Its icon takes the picture passed to Init, so one template can serve different chests.
    engine::Prefab chestRewardTemplate;
    engine::Prefab collectedAmountAnimationTemplate;
    // Belongs to the icon that Init creates; the next Init destroys that icon, so do not keep this
    // pointer elsewhere.
    CollectionNodeRewardScript* rewardScript = nullptr;
    std::function<void(int)> craftButtonCallback;
    std::function<void(int)> milestoneClickCallback;
    // Used for the craftable flash at every level; the unlocked and crafted flashes use nodeColor.
    engine::Color craftableColor{0.55f, 1.0f, 0.45f, 1};
    engine::Color nodeColor = engine::Color::White();

    // The look of a state without animation; the reward icon is made anew.
    void Init(int index, int state, const MilestoneReward& rewardData, const std::string& rewardSprite);
    // Changes the three pictures and the flash colour, not the state, and so plays nothing.
    void SetNodeSprites(engine::Color levelColor, const std::string& lockedSprite, const std::string& unlockedSprite,
                        const std::string& craftedSprite);
    // None of the four setters checks the current state: a repeated call replays whatever
    // animation it has, so callers that may repeat themselves compare the state first.
    void SetLocked();
    void SetUnlocked();
    void SetCraftable();
    void SetCrafted();
    void OnMilestoneClicked();
    void OnCraftButtonClicked();
    // Shows a label such as "x50" for 2 seconds under the node's first child; without that child
    // or the template nothing appears.
    void ShowCollectedRewardAmountAnimation(int rewardAmount);
    void AnimateExit();
    void AnimateEnter(float delay);
    void SetTutorialTapModeActive(bool active);
    void SetCraftButtonCallback(std::function<void(int)> callback) { craftButtonCallback = std::move(callback); }
    void SetMilestoneClickCallback(std::function<void(int)> callback) { milestoneClickCallback = std::move(callback); }
    int GetState() const { return currentState; }

  private:
    void ShowParts(bool locked, bool unlocked, bool crafted, bool marker, bool craft, bool open, bool button,
                   bool reward);
    // Does nothing without buttonLight; the light's previous colour and scale are not kept.
    void Flash(engine::Color color);
    void Pop(engine::ScreenObject* target, float delay);
};
