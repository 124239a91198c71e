// The rewards screen the lobby shows after a round that left rewards pending: the round's XP, tickets and
// coins enter and fly into the HUD (they were credited when the round ended), then every chest won is
// opened into crafting materials, gathered into the collected row and flown into the milestone panel of
// the collection played; a continue button hands the lobby back.
//
// The chests are rolled, credited and saved in Init, before anything is shown: a reload or a stop during
// the screen loses none of them. The chest phase builds its panels from those rolls.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "collections/ChestMaterialsRewards.h"
#include "collections/CraftingMaterialsManager.h"
#include "core/CurrenciesDisplay.h"
#include "platform/audio.h"
#include "platform/object.h"
#include "platform/tasks.h"
#include "platform/ui.h"
#include "round/ChestType.h"

class MilestoneMaterialsPanelScript;
class PostBingoChestRewardScript;

class RewardsScreenManager : public engine::Behaviour {
  public:
    static constexpr const char* CHESTS_TITLE = "CHESTS COLLECTED";
    static constexpr const char* IDLE_COLLECTED_STATE = "idle collected materials";
    static constexpr int MAX_FLYING_MATERIALS = 4;
    static constexpr float CHEST_PHASE_AT = 3.0f;

    engine::Weak<engine::Image> background;
    engine::Weak<engine::Text> titleText;
    // Rows: a fading group and an animator on the row, its content first with a child "amount text".
    engine::Weak<engine::ScreenObject> xpRewardParent;
    engine::Weak<engine::ScreenObject> ticketsRewardParent;
    engine::Weak<engine::ScreenObject> coinsRewardParent;
    engine::Weak<engine::Text> xpAmountText;
    engine::Weak<engine::Text> ticketsAmountText;
    engine::Weak<engine::Text> coinsAmountText;
    engine::Weak<engine::ScreenObject> rewardsGridParent;
    // One chest template per ChestType (Wooden..Unique), each with a PostBingoChestRewardScript.
    std::array<engine::Prefab, 6> chestTemplates;
    // One icon template per rarity (common..unique): "parent/amount text", "parent/icon", "parent/glow".
    std::array<engine::Prefab, 5> materialIconTemplates;
    // Five children common..unique, each "parent/amount text", "parent/icon" and an animator.
    engine::Weak<engine::ScreenObject> collectedMaterialsParent;
    engine::Weak<MilestoneMaterialsPanelScript> materialsPanelScript;
    engine::Weak<engine::ScreenObject> openAllButton;
    engine::Weak<engine::ScreenObject> claimButton;
    engine::Weak<engine::ScreenObject> continueButton;
    std::string rewardMoveSfx = "reward_move";
    std::string chestMoveSfx = "chest_move";
    std::string chestOpenASfx = "chest_open_a";
    std::string chestMoveBSfx = "chest_move_b";
    std::string chestContextSfx = "chest_context";
    engine::Weak<CurrenciesDisplay> currenciesHudManager;

    int xpAmount = 0;
    int coinsAmount = 0;
    int ticketsAmount = 0;
    int woodenChestAmount = 0;
    int bronzeChestAmount = 0;
    int silverChestAmount = 0;
    int goldenChestAmount = 0;
    int platinumChestAmount = 0;
    int uniqueChestAmount = 0;
    int commonMaterialsCount = 0;
    int uncommonMaterialsCount = 0;
    int rareMaterialsCount = 0;
    int legendaryMaterialsCount = 0;
    int uniqueMaterialsCount = 0;
    std::vector<engine::Weak<engine::ScreenObject>> activeRewardsList;
    std::vector<engine::Weak<PostBingoChestRewardScript>> rewardChestsList;
    std::array<std::vector<engine::Weak<engine::ScreenObject>>, 5> materialsAnimationObjects;
    bool hasPendingMilestones = false;
    std::function<void()> resourcesCollectedCallback;
    std::function<void()> sequenceFinishedCallback;
    // The configuration's skip speed (`SkipButtonSpeedX`), read at Init.
    float skipButtonSpeedX = 1;

    // The chests rolled in Init, in kind order; the chest phase builds one panel for each.
    std::vector<std::pair<ChestType, ChestMaterialsRewards>> rolledChests;

    void Init(int xp, int coins, int tickets, int woodenChests, int bronzeChests, int silverChests, int goldenChests,
              int platinumChests, int uniqueChests, CurrenciesDisplay* hudManager);
    void SetOnResourcesCollectedCallback(std::function<void()> callback) {
        resourcesCollectedCallback = std::move(callback);
    }
    void SetOnSequenceCompletedCallback(std::function<void()> callback) {
        sequenceFinishedCallback = std::move(callback);
    }
    void AnimateEnter();

    void OnSkipButtonClicked();
    void OnOpenAllButtonClicked();
    void OnClaimButtonClicked();
    void OnContinueButtonClicked();
    void OnChestOpenClicked(int chestIndex);

    void IncreaseAnimationSpeed();
    void AnimateTitleExit();
    void AnimateExit();
    void ShowClaimButton();

    int MaterialsCount(MaterialType type) const;
    bool Finished() const { return finished_; }

    void Awake() override;
    void OnDestroy() override;

  private:
    void RollChests();
    void BuildXpAndCoins();
    void BuildChests();
    void BuildChest(ChestType chestType, const ChestMaterialsRewards& materialsRewards);
    engine::ScreenObject* BuildChestRewards(const engine::Prefab& iconTemplate, engine::ScreenObject* parent,
                                            int amount, bool isUnique);
    void AnimateTitleEnter();
    void AnimateRewardsEnter();
    void AnimateChestsEnter();
    void CollectResources();
    void ChestPhase();
    engine::Task BeginClaimAnimation();
    void StartClaim();
    void StartMaterialsSequence();
    void MoveMaterialsToCraftingPanel();
    void MoveMaterialIcon(engine::ScreenObject* iconTransform, engine::Vec2 targetPosition, float targetScale,
                          float delay, std::function<void()> completedCallback);
    void IncreaseMaterialsCounter(engine::Text* text, int amount, float delay, float duration);
    void ShowButton(engine::ScreenObject* button);
    void HideButton(engine::ScreenObject* button);
    void ShowOpenAllButton() { ShowButton(openAllButton.get()); }
    void ShowContinueButton() { ShowButton(continueButton.get()); }
    void HideOpenAllButton() { HideButton(openAllButton.get()); }
    void HideClaimButton() { HideButton(claimButton.get()); }
    void HideContinueButton() { HideButton(continueButton.get()); }
    // The finished callback once, then the screen hides and removes itself.
    void Finish(bool exitPanel);
    void PlayRewardMove();
    std::string UniqueMaterialSprite() const;
    void PlayIdle(float offsetStep);

    engine::Weak<engine::AudioSource> audioSource_;
    std::string collectionId_;
    bool finished_ = false;
    bool claimStarted_ = false;
};
