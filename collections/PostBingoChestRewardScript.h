// One chest won in the round, on the rewards screen: the chest, its open button and, once opened, the
// materials rolled from it. It changes no stored data: the screen has credited the chest already.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "collections/ChestMaterialsRewards.h"
#include "collections/CraftingMaterialsManager.h"
#include "platform/audio.h"
#include "platform/object.h"
#include "platform/ui.h"

class PostBingoChestRewardScript : public engine::Behaviour {
  public:
    // The open button, with a fading group and a Button.
    engine::Weak<engine::ScreenObject> button;
    engine::Weak<engine::Text> titleText;
    engine::Weak<engine::Text> amountText;
    engine::Weak<engine::ScreenObject> chestParent;
    // "parent/Rewards Panel", with the image "container" and the grid "container/grid".
    engine::Weak<engine::ScreenObject> chestRewardsParent;
    // Where the screen creates the chest's material icons: the grid "container/grid".
    engine::Weak<engine::ScreenObject> chestMaterialsParent;
    engine::Weak<engine::ScreenObject> parentObject;
    std::function<void(int)> buttonCallback;
    bool isOpen = false;
    int chestIndex = 0;
    std::string rewardMoveSfx = "reward_move";
    std::string chestMoveSfx = "chest_move";
    std::string chestOpenASfx = "chest_open_a";
    std::string chestMoveBSfx = "chest_move_b";
    std::string chestContextSfx = "chest_context";
    engine::Weak<engine::AudioSource> audioSource;
    ChestMaterialsRewards rewards;
    engine::Prefab spotlightTemplate;
    engine::Weak<engine::ScreenObject> commonMaterialsObject;
    engine::Weak<engine::ScreenObject> uncommonMaterialsObject;
    engine::Weak<engine::ScreenObject> rareMaterialsObject;
    engine::Weak<engine::ScreenObject> legendaryMaterialsObject;
    engine::Weak<engine::ScreenObject> uniqueMaterialsObject;
    float chestOpenDuration = 0.25f;
    float rewardsPanelPosition = 24;

    void Init(int index, const ChestMaterialsRewards& chestRewards);
    void SetButtonCallback(std::function<void(int)> callback) { buttonCallback = std::move(callback); }
    void AnimateChestEnter();
    void AmountTextFadeIn();
    void ShowOpenButton();
    // The open button: marks the chest open and tells the screen.
    void OnButtonClicked();
    void OpenChest(float initialDelay);
    // The rarities rolled, in the order common..unique.
    std::vector<MaterialType> GetChestMaterialsList() const;
    // The rolled amount of a rarity.
    int RolledAmount(MaterialType type) const;

    void Awake() override;
};
