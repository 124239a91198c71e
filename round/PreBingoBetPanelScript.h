// The bet buttons of the pre-round screen (tiers 1 to 6, each locked below its unlock level) and the
// preview of the best chest the selected bet can place on the cards.
#pragma once

#include <array>
#include <string>

#include "platform/object.h"
#include "platform/sequencer.h"
#include "platform/types.h"

namespace engine {
class Image;
}

class PreBingoBetPanelScript : public engine::Behaviour {
  public:
    static constexpr int BET_PANELS_COUNT = 6;

    // The bet buttons 1 to 6; children "selected border", "selected icon", "locked icon", "locked layer".
    std::array<engine::ScreenObject*, BET_PANELS_COUNT> betPanels{};
    engine::Image* panelBorderImage = nullptr;
    engine::Image* chestRewardIconImage = nullptr;
    std::string woodenChestSprite = "chest_wooden", bronzeChestSprite = "chest_bronze",
                silverChestSprite = "chest_silver", goldenChestSprite = "chest_golden",
                platinumChestSprite = "chest_platinum", uniqueChestSprite = "chest_unique";
    engine::ScreenObject* particlesParent = nullptr;
    engine::ScreenObject *woodenChestParticles = nullptr, *bronzeChestParticles = nullptr,
                         *silverChestParticles = nullptr, *goldenChestParticles = nullptr,
                         *platinumChestParticles = nullptr, *uniqueChestParticles = nullptr;
    engine::ScreenObject* increaseButton = nullptr;
    std::array<bool, BET_PANELS_COUNT> lockedBetsMap{};
    engine::Color grayColor{0.55f, 0.55f, 0.55f, 1};
    engine::Color woodenChestColor{0.62f, 0.42f, 0.25f, 1}, bronzeChestColor{0.8f, 0.5f, 0.2f, 1},
        silverChestColor{0.75f, 0.75f, 0.8f, 1}, goldenChestColor{1, 0.8f, 0.2f, 1},
        platinumChestColor{0.6f, 0.85f, 0.95f, 1}, uniqueChestColor{0.7f, 0.3f, 0.9f, 1};
    std::array<engine::Image*, BET_PANELS_COUNT> betPanelsImages{};
    // The colour of the selected bet: the colour of its best chest.
    engine::Color currentBetColor{0.62f, 0.42f, 0.25f, 1};

    void Init(int preSelectedBet);
    // `index` counts from 0 (tier index + 1).
    void LockBet(int index, bool locked);
    void UpdateBetLock();
    void UpdateChestReward(int chestRewardID);
    // `betIndex` is the tier, 1 to 6; a tier outside that range counts as locked.
    bool IsBetLocked(int betIndex) const;
    void SetCurrentBet(int selectedBet);
    void SetIncreaseTutorialActive(bool active);
    void SetBetTutorialActive(int betIndex, bool active);
    // Shows or hides the chest-preview particles.
    void SetChestRewardAvailable(bool active);

    // The player level that unlocks a tier (0 without configuration).
    static int UnlockLevel(int tier);

  private:
    void ShowSelection(int selectedBet);
    engine::ScreenObject* ParticlesOf(int chestId) const;
    std::string SpriteOf(int chestId) const;
    engine::SequencePtr previewSequence_;
};
