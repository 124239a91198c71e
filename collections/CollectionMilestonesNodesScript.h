// The three milestone nodes of a collection panel for the collection's current level: each node's state
// from the progress and the materials, and taps forwarded with the collection id and level.
#pragma once

#include <functional>
#include <string>

#include "core/CollectionsMilestonesRewardsData.h"
#include "platform/object.h"
#include "platform/types.h"

class CollectionNodeScript;

class CollectionMilestonesNodesScript : public engine::Behaviour {
  public:
    using NodeCallback = std::function<void(const std::string& collectionId, int collectionLevel, int milestoneIndex)>;

    // Nothing in this class creates or destroys the nodes; a null one is skipped.
    CollectionNodeScript* node1 = nullptr;
    CollectionNodeScript* node2 = nullptr;
    CollectionNodeScript* node3 = nullptr;
    // Handed to the nodes as their flash colour for unlocking and crafting, not as a tint of the
    // sprites.
    engine::Color levelColor1{0.80f, 0.50f, 0.30f, 1};
    engine::Color levelColor2{0.75f, 0.80f, 0.85f, 1};
    engine::Color levelColor3{0.97f, 0.79f, 0.24f, 1};
    std::string goldenLockedSprite = "map/node_gold_locked", goldenLockedStarSprite = "map/node_gold_locked_star",
                goldenUnlockedSprite = "map/node_gold_unlocked",
                goldenUnlockedStarSprite = "map/node_gold_unlocked_star", goldenCraftedSprite = "map/node_gold_crafted";
    std::string silverLockedSprite = "map/node_silver_locked", silverLockedStarSprite = "map/node_silver_locked_star",
                silverUnlockedSprite = "map/node_silver_unlocked",
                silverUnlockedStarSprite = "map/node_silver_unlocked_star",
                silverCraftedSprite = "map/node_silver_crafted";
    std::string bronzeLockedSprite = "map/node_bronze_locked", bronzeLockedStarSprite = "map/node_bronze_locked_star",
                bronzeUnlockedSprite = "map/node_bronze_unlocked",
                bronzeUnlockedStarSprite = "map/node_bronze_unlocked_star",
                bronzeCraftedSprite = "map/node_bronze_crafted";
    // A node puts the picture it is given on a chest icon only; a coin icon keeps the look of its
    // template.
    std::string coinsRewardSprite = "map/reward_coins", regularChestRewardSprite = "map/reward_regular_chest",
                goldStarChestRewardSprite = "map/reward_gold_star_chest";
    // Both are looked up at the tap, so they can be set or replaced after the nodes are
    // initialised; while one is empty its taps are dropped.
    NodeCallback craftButtonCallback;
    NodeCallback nodeClickedCallback;
    std::string collectionId;
    int collectionLevel = 1;

    // Stores the two values only; the nodes keep their looks until InitMilestone is called for
    // each.
    void Init(const std::string& id, int level);
    // Also overwrites collectionLevel, which all three nodes share, so the calls for one panel
    // should pass the same level.
    void InitMilestone(int milestoneIndex, int level, bool unlocked, bool crafted, const MilestoneReward& rewardData);
    void SetMilestoneUnlocked(int milestoneIndex);
    void SetMilestoneCrafted(int milestoneIndex);
    void SetMilestoneLocked(int milestoneIndex);
    // Call it after the material amounts change; it compares each open node's state with what the
    // amounts now allow.
    void UpdateMaterials();
    void AnimateNodesExit();
    void AnimateNodesEnter();
    // Canvas position of the node's reward place (where coins fly from); the origin for no node.
    engine::Vec2 GetMilestoneRewardPosition(int milestoneIndex) const;
    // Null for an index outside 1 to 3 as well as for a node that is not set, so callers check the
    // result.
    CollectionNodeScript* GetMilestoneNode(int milestoneIndex) const;
    // Changes only the number used for later checks and taps. Sprites, colours and states stay
    // those of the last InitMilestone, so a new level's look needs that call for each node.
    void UpdateCollectionLevel(int level) { collectionLevel = level; }
    void SetCraftButtonCallback(NodeCallback callback) { craftButtonCallback = std::move(callback); }
    void SetNodeClickedCallback(NodeCallback callback) { nodeClickedCallback = std::move(callback); }
    float GetPositionX() const { return object().rect.anchoredPosition.x; }

  private:
    bool HasEnoughMaterials(int milestoneIndex) const;
};
