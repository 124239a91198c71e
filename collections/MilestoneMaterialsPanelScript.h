// The selected collection's current milestone on the rewards screen: per rarity what the player holds
// against what the milestone needs, and the milestone's reward. The gathered materials fly into it and its
// counters rise. It changes only its display.
#pragma once

#include <array>
#include <string>

#include "collections/CraftingMaterialsManager.h"
#include "platform/object.h"
#include "platform/types.h"
#include "platform/ui.h"

class MilestoneMaterialsPanelScript : public engine::Behaviour {
  public:
    static constexpr const char* STATE_MATERIALS = "milestone materials";
    static constexpr const char* STATE_UNIQUE_MATERIAL = "milestone unique material";

    // One counter per rarity, common..unique: "amount" (text), "material icon", "completed icon",
    // "material dark layer", the unique one also "material background"; each with an animator.
    std::array<engine::Weak<engine::ScreenObject>, 5> materialsCounter;
    engine::Color redTextColor{0.93f, 0.25f, 0.25f, 1};
    engine::Weak<engine::Image> rewardImage;
    engine::Weak<engine::Text> rewardAmountText;
    std::string coinRewardSprite = "reward_coins";
    std::string regularChestRewardSprite = "milestone_chest_regular";
    std::string goldChestRewardSprite = "milestone_chest_gold_star";
    AvailablePiecesMaterials availableMaterials;
    RequiredPieceMaterials requiredMaterials;
    engine::Weak<engine::CanvasGroup> canvasGroup;
    engine::Weak<engine::ScreenObject> milestoneMaterialsPanel;
    engine::Weak<engine::ScreenObject> completedCollectionPanel;
    std::array<bool, 5> materialsCompleted{};

    void Init(const std::string& collectionId, int collectionLevel, int milestoneIndex,
              const AvailablePiecesMaterials& available, const RequiredPieceMaterials& required);
    void InitCompleted();
    void AnimateEnter();
    void AnimateExit();
    // Raises rarity `materialType`'s counter by the amount; the held amount kept here stays.
    void AddMaterials(MaterialType materialType, int addedMaterialsAmount);
    void SetMaterialsCompleted(engine::ScreenObject* panelTransform);

    static int Held(const AvailablePiecesMaterials& m, MaterialType type);
    static int Required(const RequiredPieceMaterials& m, MaterialType type);

  private:
    void TakePanel();
};
