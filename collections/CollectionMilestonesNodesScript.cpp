/*
 * Turns milestone indexes 1 to 3 into calls on three node objects and picks the state, reward
 * picture and level artwork that each one shows. InitMilestone builds a node from the flags its
 * caller passes, SetMilestoneUnlocked asks the progress manager again, and UpdateMaterials moves
 * nodes between unlocked and craftable. The id and level kept here feed the materials check, the
 * progress queries and the forwarded taps, so Init has to set the id before any of these run.
 */
#include "collections/CollectionMilestonesNodesScript.h"

#include "collections/CollectionNodeScript.h"
#include "collections/CollectionsProgressManager.h"
#include "collections/CraftingMaterialsManager.h"
#include "collections/MilestoneRewardTypes.h"
#include "platform/frame.h"
#include "platform/log.h"
#include "platform/ui.h"

void CollectionMilestonesNodesScript::Init(const std::string& id, int level) {
    collectionId = id;
    collectionLevel = level;
}

// With no materials manager the answer is false, so an open milestone shows as unlocked rather
// than craftable.
bool CollectionMilestonesNodesScript::HasEnoughMaterials(int milestoneIndex) const {
    const CraftingMaterialsManager* materials = CraftingMaterialsManager::Instance();
    return materials && materials->HasEnoughMaterialsForMilestone(collectionId, collectionLevel, milestoneIndex);
}

CollectionNodeScript* CollectionMilestonesNodesScript::GetMilestoneNode(int milestoneIndex) const {
    switch (milestoneIndex) {
        case 1: return node1;
        case 2: return node2;
        case 3: return node3;
        default: return nullptr;
    }
}

void CollectionMilestonesNodesScript::InitMilestone(int milestoneIndex, int level, bool unlocked, bool crafted,
                                                    const MilestoneReward& rewardData) {
    // Must come before the state is worked out: HasEnoughMaterials reads the member, not the
    // parameter, so a node set up for level 2 would otherwise be checked against the previous
    // level's materials.
    collectionLevel = level;
    const std::string& type = rewardData.reward_type;
    // A type that is neither kind of chest falls through to the coins picture.
    const std::string& rewardSprite = MilestoneRewardTypes::IsRegularChest(type)    ? regularChestRewardSprite
                                      : MilestoneRewardTypes::IsGoldStarChest(type) ? goldStarChestRewardSprite
                                                                                    : coinsRewardSprite;
    int state = CollectionNodeScript::STATE_LOCKED;
    // Crafted wins over unlocked: with both flags set the node starts as crafted and the materials
    // are not asked about.
    if (crafted) state = CollectionNodeScript::STATE_CRAFTED;
    else if (unlocked)
        state = HasEnoughMaterials(milestoneIndex) ? CollectionNodeScript::STATE_CRAFTABLE
                                                   : CollectionNodeScript::STATE_UNLOCKED;
    CollectionNodeScript* node = milestoneIndex == 3 ? node3 : milestoneIndex == 2 ? node2 : node1;
    if (!node) return;
    node->Init(milestoneIndex, state, rewardData, rewardSprite);

    // The star artwork covers the locked and unlocked looks of the third milestone; its crafted
    // look shares the plain sprite. Milestone 3 at level 2, for example, gets
    // silverLockedStarSprite, silverUnlockedStarSprite and silverCraftedSprite. Levels other than
    // 2 and 3 get bronze.
    const bool star = milestoneIndex == 3;
    if (level == 3)
        node->SetNodeSprites(levelColor3, star ? goldenLockedStarSprite : goldenLockedSprite,
                             star ? goldenUnlockedStarSprite : goldenUnlockedSprite, goldenCraftedSprite);
    else if (level == 2)
        node->SetNodeSprites(levelColor2, star ? silverLockedStarSprite : silverLockedSprite,
                             star ? silverUnlockedStarSprite : silverUnlockedSprite, silverCraftedSprite);
    else
        node->SetNodeSprites(levelColor1, star ? bronzeLockedStarSprite : bronzeLockedSprite,
                             star ? bronzeUnlockedStarSprite : bronzeUnlockedSprite, bronzeCraftedSprite);

    // The id and level are read at the time of the tap.
    engine::Weak<CollectionMilestonesNodesScript> self(this);
    // The node keeps this function, so it holds a weak handle: a tap that comes after this object
    // is gone does nothing.
    node->craftButtonCallback = [self](int index) {
        CollectionMilestonesNodesScript* nodes = self.get();
        if (nodes && nodes->craftButtonCallback)
            nodes->craftButtonCallback(nodes->collectionId, nodes->collectionLevel, index);
    };
    node->milestoneClickCallback = [self](int index) {
        CollectionMilestonesNodesScript* nodes = self.get();
        if (nodes && nodes->nodeClickedCallback)
            nodes->nodeClickedCallback(nodes->collectionId, nodes->collectionLevel, index);
    };
}

void CollectionMilestonesNodesScript::SetMilestoneUnlocked(int milestoneIndex) {
    CollectionNodeScript* node = GetMilestoneNode(milestoneIndex);
    if (!node) return;
    // Only what the progress says is open opens; a late call after the level moved on changes nothing.
    const CollectionsProgressManager* progress = CollectionsProgressManager::Instance();
    // A milestone already crafted is left alone too, so its node cannot fall back to the unlocked
    // or craftable look.
    if (!progress || !progress->IsMilestoneUnlocked(milestoneIndex, collectionId, collectionLevel) ||
        progress->IsMilestoneCrafted(milestoneIndex, collectionId, collectionLevel))
        return;
    if (HasEnoughMaterials(milestoneIndex)) node->SetCraftable();
    else node->SetUnlocked();
}

// Applied without asking the progress manager, unlike SetMilestoneUnlocked: the caller decides
// that the milestone is crafted.
void CollectionMilestonesNodesScript::SetMilestoneCrafted(int milestoneIndex) {
    if (CollectionNodeScript* node = GetMilestoneNode(milestoneIndex)) node->SetCrafted();
}

void CollectionMilestonesNodesScript::SetMilestoneLocked(int milestoneIndex) {
    if (CollectionNodeScript* node = GetMilestoneNode(milestoneIndex)) node->SetLocked();
}

void CollectionMilestonesNodesScript::UpdateMaterials() {
    for (int index = 1; index <= 3; ++index) {
        CollectionNodeScript* node = GetMilestoneNode(index);
        if (!node) continue;
        const int state = node->currentState;
        // Materials matter only to an open milestone; locked and crafted nodes keep their look
        // whatever the amounts are.
        if (state != CollectionNodeScript::STATE_UNLOCKED && state != CollectionNodeScript::STATE_CRAFTABLE) continue;
        const std::string n = std::to_string(index);
        if (HasEnoughMaterials(index)) {
            // Acting only on a change matters because SetCraftable and SetUnlocked replay their
            // pop and flash on each call, even when the node is already in that state.
            if (state == CollectionNodeScript::STATE_CRAFTABLE) continue;
            engine::Log::Warning("setting node " + n + " craftable, " + collectionId);
            node->SetCraftable();
        } else if (state != CollectionNodeScript::STATE_UNLOCKED) {
            engine::Log::Warning("setting node " + n + " unlocked, " + collectionId);
            node->SetUnlocked();
        }
    }
}

void CollectionMilestonesNodesScript::AnimateNodesExit() {
    for (int index = 1; index <= 3; ++index)
        if (CollectionNodeScript* node = GetMilestoneNode(index)) node->AnimateExit();
}

// The nodes come in one after another: nodes 1, 2 and 3 wait 0.2, 0.4 and 0.6 seconds.
void CollectionMilestonesNodesScript::AnimateNodesEnter() {
    for (int index = 1; index <= 3; ++index)
        if (CollectionNodeScript* node = GetMilestoneNode(index)) node->AnimateEnter(0.2f * static_cast<float>(index));
}

engine::Vec2 CollectionMilestonesNodesScript::GetMilestoneRewardPosition(int milestoneIndex) const {
    CollectionNodeScript* node = GetMilestoneNode(milestoneIndex);
    if (!node || !node->rewardParent) return {};
    return engine::Engine::Current().WorldRect(*node->rewardParent).Center();
}
