// The star won when the third milestone of a level is crafted: the star is shown, then flies to its place
// on the collection panel; for a collection that awards a power-up the power-up is shown as unlocked with
// it. One finished callback, set by the creator right after the call; the panel removes itself 1 s later.
#pragma once

#include <functional>
#include <string>

#include "platform/object.h"
#include "platform/tasks.h"
#include "platform/types.h"
#include "platform/ui.h"
#include "round/PowerUpType.h"

namespace engine {
class Sequence;
}

class StarCollectedPanelScript : public engine::Behaviour {
  public:
    static constexpr int STAR_BRONZE = 1;
    static constexpr int STAR_SILVER = 2;
    static constexpr int STAR_GOLD = 3;
    static constexpr float STAR_UNLOCKED_ENTER_DURATION = 1.7f;
    static constexpr float STAR_UNLOCKED_FADEIN_DURATION = 0.75f;
    static constexpr float POWERUP_UNLOCKED_ENTER_DURATION = 2.15f;

    engine::Weak<engine::ScreenObject> starTransform;
    // Sub-panels of the stepwise form; `starPanel` carries the animator of its states.
    engine::Weak<engine::ScreenObject> starPanel;
    engine::Weak<engine::ScreenObject> powerupPanel;
    engine::Weak<engine::ScreenObject> uniqueMaterialsPanel;
    engine::Weak<engine::Image> backgroundImage;
    engine::Weak<engine::Image> starImage;
    engine::Weak<engine::Image> powerUpCardColorImage;
    engine::Weak<engine::Image> powerUpIconImage;
    engine::Weak<engine::Text> starText;
    engine::Weak<engine::Text> powerupText;
    engine::Weak<engine::Text> powerUpNameText;
    std::string bronzeStarSprite = "star_bronze";
    std::string silverStarSprite = "star_silver";
    std::string goldStarSprite = "star_gold";
    bool hasUnlockedPowerUp = false;
    bool hasRemainingUniqueMaterials = false;
    std::function<void()> animationFinishedCallback;

    // The star flies to `targetStarPosition` (a world point) at 2.0 s and calls back at 2.35 s.
    void ShowStar(int starIndex, engine::Vec2 targetStarPosition);
    // With the power-up's card: the star flies at 3.85 s and calls back at 4.2 s; without catalogue data
    // for the power-up, ShowStar instead. The caller marks the power-up unlocked.
    void ShowStarWithPowerUp(int starIndex, PowerUpType powerUpId, engine::Vec2 targetStarPosition);
    void SetAnimationFinishedCallback(std::function<void()> callback) {
        animationFinishedCallback = std::move(callback);
    }

    // The stepwise form; no screen uses these four.
    void Init(int /*starIndex*/, engine::Vec2 /*targetStarPosition*/) {}
    void SetUnlockedPowerUp(PowerUpType unlockedPowerUpId) {
        hasUnlockedPowerUp = unlockedPowerUpId != PowerUpType::none;
    }
    void SetRemainingMaterials(int uniqueMaterialsAmount, int coinsAmount);
    void StartSequence(engine::Vec2 targetStarPosition);

  private:
    // The star's picture and text for the index; false (both left as they are) outside 1-3.
    bool SetStar(int starIndex, bool withPowerUp);
    void FadeBackdropIn();
    // Adds the flight, the backdrop's fade and the end to a sequence.
    void AppendFlight(engine::Sequence& s, engine::Vec2 target, float turnDegrees);
    void Finish();
    engine::Task StarSequence(engine::Vec2 target);
    void PlayState(const std::string& state);
};
