// The second page of the pre-round screen: the five equipped power-ups, the stack's rating bar, the coin cost on
// the play button and the rewarded-video button, with the hooks of the two power-up tutorials.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/PowerUpsData.h"
#include "platform/object.h"
#include "platform/types.h"
#include "round/PowerUpsDataManager.h"

namespace engine {
class Text;
}

class PowerUpPanelScript;
class PreBingoPowerUpProgressbarScript;

class PreBingoPowerupsPanelScript : public engine::Behaviour {
  public:
    std::string regularPowerUpBackground = "powerup_bg_regular", goodPowerUpBackground = "powerup_bg_good",
                greatPowerUpBackground = "powerup_bg_great", epicPowerUpBackground = "powerup_bg_epic";
    std::string regularMultiPowerUpBackground = "powerup_bg_regular_multi",
                goodMultiPowerUpBackground = "powerup_bg_good_multi",
                greatMultiPowerUpBackground = "powerup_bg_great_multi",
                epicMultiPowerUpBackground = "powerup_bg_epic_multi";
    // BuildPowerUpSlot appends one entry per call and is called for slots 1 to 5 in order, so the
    // card clicked as `cardIndex` sits at `cardIndex - 1`.
    std::vector<PowerUpPanelScript*> powerUpPanels;
    // The same text as "coins cost text" inside playButton's container. Null until the layout sets
    // it, which happens after the component has been added.
    engine::Text* powerupsCostText = nullptr;
    engine::Text* debuggerText = nullptr;
    PowerUpsDataManager* powerUpsDataManager = nullptr;
    // Children "container/divider", "container/coin icon", "container/coins cost text".
    engine::ScreenObject* playButton = nullptr;
    // Built inactive by the layout, so no video is offered until something switches the button on.
    engine::ScreenObject* watchVideoButton = nullptr;
    PreBingoPowerUpProgressbarScript* powerUpProgressbarScript = nullptr;
    bool debuggerActive = false;
    // Empty until SetPowerUpClickedCallback stores something. Calling an empty std::function
    // throws, so test it before the call.
    std::function<void(PowerUpType)> powerUpClickedCallback;
    std::vector<PowerUpsData::PowerUpData> selectedPowerUpsIdList;
    float debuggerTimer = 0;
    bool tutorialActive = false;
    std::function<void()> tutorialCardClickedCallback;
    // Starts at 0, whereas OnPowerUpCardClicked counts from 1. Check which base is meant before
    // comparing the two.
    int tutorialFocusedCardIndex = 0;

    void Init();
    void UpdatePowerUpsStack();
    std::string GetPowerUpBackgroundSprite(PowerUpsDataManager::Rarity rarity);
    void CheckNewPowerUps();
    void OnEnable() override;
    void Update(float dt) override;
    void UpdatePowerUpRating();
    void UpdatePowerUpCost(int playWithPowerupsCost);
    void SetRewardedVideoAvailable(bool rewardedVideoAvailable);
    // `cardIndex` counts from 1.
    void OnPowerUpCardClicked(int cardIndex);
    // Replaces any earlier callback; there is one listener at a time. Passing an empty function
    // clears it. The callback is kept as long as the panel lives, so whatever it captures must
    // last that long or be held weakly.
    void SetPowerUpClickedCallback(std::function<void(PowerUpType)> callback) {
        powerUpClickedCallback = std::move(callback);
    }
    // Follows the same rule as SetPowerUpClickedCallback: the last caller wins, and an empty
    // function removes the hook.
    void SetTutorialClickCallback(std::function<void()> callback) { tutorialCardClickedCallback = std::move(callback); }
    void SetFreePowerUps();
    void StartPowerUpUnlockedTapTutorial();
    void FinishPowerUpUnlockedTapTutorial();
    engine::Vec2 GetTutorialFocusedCardPosition() const;
    engine::Vec2 GetPlayButtonPosition() const;
    engine::Vec2 GetMiddlePowerUpCardScreenPositions() const;
    void SetUsePowerUpsTutorialActive(bool active);

  private:
    void RefreshDebugger();
    PowerUpsDataManager* Catalogue();
};
