// One box of the opening screen: closed with its lock until a key opens it, then open with its reward.
#pragma once

#include <functional>
#include <string>

#include "platform/object.h"
#include "platform/ui.h"

class MysteryBoxesPanelScript : public engine::Behaviour {
  public:
    static constexpr const char* IDLE_SEQUENCE_PREFIX = "idle_";
    static constexpr float ENTER_DELAY = 0.25f;
    static constexpr float REWARD_RISE = 190;

    engine::Weak<engine::Button> button;
    std::function<void(int)> boxClickedCallback;
    int boxIndex = 0;
    engine::Weak<engine::ScreenObject> lockClosedRectTransform;
    engine::Weak<engine::ScreenObject> lockOpenRectTransform;
    engine::Weak<engine::ScreenObject> closedBoxRectTransform;
    engine::Weak<engine::ScreenObject> openBoxRectTransform;
    // The reward group, with its children "amount text" and "icon".
    engine::Weak<engine::ScreenObject> rewardParentTransform;
    engine::Weak<engine::Image> transitionGlowClosed;
    engine::Weak<engine::Image> transitionGlowOpen;
    engine::Weak<engine::ScreenObject> boxRectTransform;
    engine::Weak<engine::ScreenObject> boxParticles;
    bool isOpen = false;

    void Init(int index, int itemAmount, const std::string& itemSprite, std::function<void(int)> clickedCallback);
    // A box the table left without a reward: shown closed, it takes no tap.
    void SetWithoutReward();
    void OnBoxClicked();
    void AnimateOpen();
    void AnimateIdle();
    void AnimateEnter();
    void AnimateLock(engine::ScreenObject* lock);
    // The open state at once.
    void ShowReward();
    std::string IdleSequenceId() const { return IDLE_SEQUENCE_PREFIX + std::to_string(boxIndex); }

    void Start() override;

  private:
    // The lock turns through ±10, ∓8, ±6, ∓3 and 0 degrees, the sign drawn once.
    void Wobble(engine::ScreenObject* lock, const float (&stepSeconds)[5]);
    void RaiseReward();
    engine::Vec2 rewardOrigin_{};
    bool originKept_ = false;
};
