// The milestone popup's first tab: the tapped milestone's materials against those held, the nodes of its
// level, the reward of the level's current milestone and the card of the collection's power-up. It is
// filled once; taps only switch its areas and the selected node.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "collections/CraftingMaterialsManager.h"
#include "platform/object.h"
#include "platform/types.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class MilestoneNodesPanelScript;

class MilestoneTabManager : public engine::Behaviour {
  public:
    static constexpr engine::Color SHORT_TINT{1, 1, 1, 0.5f};

    // Common, uncommon, rare, legendary, unique: "amount", "completed icon", "material dark layer",
    // "material icon"; the unique one also "material background".
    std::array<engine::ScreenObject*, 5> materialsCounter{};
    MilestoneNodesPanelScript* nodesPanelScript = nullptr;
    engine::Color redTextColor{0.95f, 0.25f, 0.25f, 1};
    engine::Color bronzeColor{0.8f, 0.5f, 0.25f, 1};
    engine::Color silverColor{0.75f, 0.78f, 0.82f, 1};
    engine::Color goldColor{1, 0.8f, 0.2f, 1};
    engine::ScreenObject* craftingPanel = nullptr;
    engine::ScreenObject* milestoneLockedPanel = nullptr;
    // Holds "Milestone Panel/node 1/milestone color" .. "node 3" and "Milestone Panel/star/star color".
    engine::ScreenObject* starLockedPanel = nullptr;
    engine::ScreenObject* powerUpPanel = nullptr;
    engine::Text* powerUpCategoryText = nullptr;
    engine::Text* powerUpNameText = nullptr;
    engine::Text* powerUpEffectText = nullptr;
    engine::Text* powerUpActivationText = nullptr;
    engine::Text* powerUpDeactivationText = nullptr;
    engine::Text* powerUpCooldownText = nullptr;
    engine::Image* powerUpImage = nullptr;
    engine::Image* powerUpPanelImage = nullptr;
    engine::Image* powerUpCardImage = nullptr;
    engine::Image* rewardImage = nullptr;
    engine::Text* rewardAmountText = nullptr;
    std::string coinRewardSprite = "reward_coins";
    std::string regularChestRewardSprite = "milestone_chest_regular";
    std::string goldChestRewardSprite = "milestone_chest_gold_star";

    std::string collectionId;
    int collectionLevel = 1;
    // 1 to 3 a milestone, 4 the star.
    int currentMilestone = 1;

    // None is a milestone whose requirement is unknown: no counters.
    void Init(const std::string& id, int level, const AvailablePiecesMaterials& availableMaterials,
              const std::optional<RequiredPieceMaterials>& requiredMaterials);
    void OnMilestoneClicked(int milestoneIndex);
    void OnPowerUpIconClicked();

    // Whole seconds, written without decimals.
    static std::string Seconds(float seconds);

  private:
    void ShowCounters(const AvailablePiecesMaterials& available, const std::optional<RequiredPieceMaterials>& required);
    void ShowPowerUpCard();
    void ShowReward();
};
