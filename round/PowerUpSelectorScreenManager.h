// The power-up selector: a lobby popup with a carousel of the unlocked power-ups of one slot's rarity,
// the focused one's description, and the button that equips it into the slot.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "core/PopupAnimator.h"
#include "core/PowerUpsData.h"
#include "round/PowerUpType.h"

class PowerUpSelectorCardScript;

class PowerUpSelectorScreenManager : public PopupAnimator {
  public:
    // Cards in the order of rarityPowerUpsData; empty if the template or the parent is not wired.
    std::vector<PowerUpSelectorCardScript*> powerUpsPanels;
    engine::ScreenObject* cardsParent = nullptr;
    engine::Prefab powerUpCardTemplate;
    // The x of each place from left to right, with the focused card at index 3. panelsScales is
    // read with the same index, so the two must stay in step.
    std::array<float, 7> panelsPositions{-1050, -740, -401, 0, 401, 740, 1050};
    std::array<float, 7> panelsScales{0.75f, 0.75f, 0.85f, 1, 0.85f, 0.75f, 0.75f};
    // Distance past the outermost place where cards out of range wait: 1050 + 310 = 1360.
    float lastVisibleCardMargin = 310;
    engine::Image* descriptionPanelColorImage = nullptr;
    engine::Text *descriptionText = nullptr, *activationText = nullptr, *deactivationText = nullptr,
                 *cooldownText = nullptr, *unlockText = nullptr;
    std::vector<PowerUpsData::PowerUpData> rarityPowerUpsData;
    int panelsCount = 7;
    // Index into both the cards and the records; Init leaves it at 0 when the slot's power-up is
    // not listed.
    int selectedPowerUpIndex = 0;
    engine::ScreenObject* powerUpDescriptionPanel = nullptr;
    engine::ScreenObject* powerUpLockedPanel = nullptr;
    engine::ScreenObject* equipButton = nullptr;
    engine::ScreenObject* demoButton = nullptr;
    // The power-up Init was called with. Moving the focus changes selectedPowerUpIndex, not this.
    PowerUpType selectedPowerUpId = PowerUpType::none;
    // The card lifted above the tutorial overlay, none when no tutorial runs.
    PowerUpType tutorialPowerUpId = PowerUpType::none;
    std::function<void()> tutorialCardClickedCallback;
    std::function<void()> demoButtonClickedCallback;

    void Init(PowerUpType selectedPowerUpId);
    // Expects selectedPowerUpIndex to be updated already.
    void SetFocusedPanel(int selectedPanelIndex);
    void OnLeftArrowClicked();
    void OnRightArrowClicked();
    void OnCardClicked(int clickedCardIndex);
    void OnEquipButtonClicked();
    void OnBackButtonClicked();
    void OnDemoButtonClicked();

    void SetNewPowerUpTutorialActive(PowerUpType powerUpId, bool active);
    engine::Vec2 GetTutorialCardScreenPosition(PowerUpType powerUpId) const;
    // Counts cards from 1, unlike the indices used elsewhere in this class.
    engine::Vec2 GetTutorialCardScreenPosition(int cardNumber) const;
    bool HasCardOf(PowerUpType id) const { return FirstCardOf(id) != nullptr; }
    void SetTutorialCardClickedCallback(std::function<void()> callback) {
        tutorialCardClickedCallback = std::move(callback);
    }
    // May be called from within the callback itself, since OnCardClicked runs a copy.
    void FinishTutorialCardTutorial() { tutorialCardClickedCallback = nullptr; }
    void SetTutorialEquipButtonActive(bool active);
    void SetTapLocked(bool locked);
    void SetOnDemoButtonClickedCallback(std::function<void()> callback) {
        demoButtonClickedCallback = std::move(callback);
    }

  private:
    void UpdateFocusedPowerUp(const PowerUpsData::PowerUpData& powerUpData);
    PowerUpSelectorCardScript* FirstCardOf(PowerUpType id) const;
};
