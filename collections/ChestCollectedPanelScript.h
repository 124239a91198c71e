// The milestone chest sequence of the collections map: the chest slides in, hops, opens, shows up to three
// currency rewards, flies them to the HUD and reports back through one finished callback, then removes
// itself. The reward is credited and saved when it is picked, so leaving the lobby mid-sequence loses
// nothing; the sequence itself only animates it.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/MilestonesChestsRewardsData.h"
#include "platform/audio.h"
#include "platform/object.h"
#include "platform/ui.h"

class ChestCollectedPanelScript : public engine::Behaviour {
  public:
    // Anchored y of the rewards panel and the chest's resting y, by the number of rewards shown.
    struct Placement {
        float rewardsPanelY;
        float chestRestingY;
    };
    static Placement PlacementFor(int rewardsAmount);
    static bool IsGoldStarChest(const std::string& chestType);
    // The eight milestone chest ids.
    static bool IsMilestoneChest(const std::string& chestType);
    static constexpr int FLYING_ICONS = 5;

    engine::Weak<engine::ScreenObject> rewardParent;
    engine::Weak<engine::Image> backgroundImage;
    // Chests: "parent/reward name text", "parent/chest" (a fading group over "closed icon", "closed icon
    // glow", "open icon", "open icon glow", "reward chest particles"), "parent/Rewards Panel" (the image
    // "container" with the grid "container/grid").
    engine::Prefab regularChestTemplate;
    engine::Prefab goldStarChestTemplate;
    // Reward icons: "parent/amount text" and "parent/icon", an animator on the icon.
    engine::Prefab coinsIconTemplate;
    engine::Prefab ticketsIconTemplate;
    engine::Prefab gemsIconTemplate;
    std::string chestMoveSfx = "chest_move";
    std::string chestOpenSfx = "chest_open";
    std::string chestContextSfx = "chest_context";
    engine::Weak<engine::AudioSource> audioSource;
    std::function<void()> animationFinishedCallback;

    int coinsAmount = 10;
    int ticketsAmount = 10;
    int gemsAmount = 10;
    engine::Weak<engine::ScreenObject> coinsRewardTransform;
    engine::Weak<engine::ScreenObject> ticketsRewardTransform;
    engine::Weak<engine::ScreenObject> gemsRewardTransform;
    int rewardsAmount = 0;

    // Picks one reward of the chest's list, credits and saves it, and runs the sequence; the callback
    // comes 4.07 s later. A chest without a reward pays nothing and still calls back.
    void ShowReward(const std::string& chestType, std::function<void()> callback);
    // The same with a reward the caller has already picked and credited (the map's craft).
    void ShowReward(const std::string& chestType, const std::optional<MilestoneChestRewardsData>& creditedReward,
                    std::function<void()> callback);
    void SetAnimationFinishedCallback(std::function<void()> callback) {
        animationFinishedCallback = std::move(callback);
    }

    // The second half: the chest's hop and opening, the rewards panel, the flight and the end.
    void BeginChestSequence(engine::ScreenObject* chestTransform, engine::ScreenObject* chestRewardPanel);

    // The chest object made by ShowReward, while it lives.
    engine::ScreenObject* chestObject() const { return chest_.get(); }

    void Awake() override;

    // Credits a picked reward to the wallet's record and saves once; the HUD is not told.
    static void CreditReward(const MilestoneChestRewardsData& reward);

  private:
    void Show(const std::string& chestType, std::function<void()> callback);
    engine::ScreenObject* BuildRewardIcon(const engine::Prefab& iconTemplate, engine::ScreenObject* grid, int amount);
    void CloseAndFly(engine::ScreenObject* chestTransform, engine::ScreenObject* chestRewardPanel);
    void Finish();

    engine::Weak<engine::ScreenObject> chest_;
};
