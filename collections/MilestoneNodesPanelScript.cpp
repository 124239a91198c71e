/*
 * Draws one level's row from the player's progress, then marks where the player is and what is
 * selected. Init sets the locks, crafted icons, links, power-up slot and level colour.
 * SetCurrentMilestone moves the marker and selects the same milestone, while SetSelectedMilestone
 * moves just the selection, so the player can look at another node and the marker stays.
 * Milestones count from 1, and 4 stands for the star.
 */
#include "collections/MilestoneNodesPanelScript.h"

#include <optional>

#include "collections/CollectionsDataManager.h"
#include "collections/CollectionsProgressManager.h"
#include "collections/RewardWidgets.h"
#include "platform/ui.h"
#include "round/PowerUpsDataManager.h"

// Gives null for a number outside 1 to 3, including the star's 4, so callers have to expect null.
engine::ScreenObject* MilestoneNodesPanelScript::Node(int milestone) const {
    switch (milestone) {
        case 1: return nodeParent1;
        case 2: return nodeParent2;
        case 3: return nodeParent3;
        default: return nullptr;
    }
}

engine::ScreenObject* MilestoneNodesPanelScript::Arrow(int milestone) const {
    switch (milestone) {
        case 1: return arrowParent1;
        case 2: return arrowParent2;
        case 3: return arrowParent3;
        default: return nullptr;
    }
}

void MilestoneNodesPanelScript::Init(const std::string& collectionId, int collectionLevel) {
    const CollectionsProgressManager* progress = CollectionsProgressManager::Instance();
    for (int m = 1; m <= 3; ++m) {
        engine::ScreenObject* node = Node(m);
        // Without a progress manager each node is drawn as locked and not crafted.
        const bool unlocked = progress && progress->IsMilestoneUnlocked(m, collectionId, collectionLevel);
        const bool crafted = progress && progress->IsMilestoneCrafted(m, collectionId, collectionLevel);
        reward_widgets::SetActive(node, "lock layer", !unlocked);
        reward_widgets::SetActive(node, "crafted icon", crafted);
        if (engine::ScreenObject* arrow = Arrow(m)) {
            // Exactly one of the link's two looks is on, chosen by whether the milestone before it
            // is crafted.
            if (engine::ScreenObject* before = arrow->child(0)) before->SetActive(!crafted);
            if (engine::ScreenObject* after = arrow->child(1)) after->SetActive(crafted);
        }
        if (crafted)
            if (auto* button = reward_widgets::ComponentAt<engine::Button>(node, "milestone"))
                button->interactable = false;
    }
    // Stays empty for a level outside 1 to 3, and the nodes and star then keep the layout's
    // colours.
    std::optional<engine::Color> color;
    // Hidden first, so the slot shows just when the level is 3 and the collection has a power-up.
    if (powerupPanelParent) powerupPanelParent->SetActive(false);
    if (collectionLevel == 3) {
        const CollectionsDataManager* data = CollectionsDataManager::Instance();
        const PowerUpsDataManager* powerUps = PowerUpsDataManager::Instance();
        const PowerUpType type = data ? data->GetCollectionPowerUpType(collectionId) : PowerUpType::none;
        if (type != PowerUpType::none && powerupPanelParent) {
            powerupPanelParent->SetActive(true);
            // The slot is already on at this point; without power-up data it keeps the layout's
            // icon and card colour.
            if (powerUps) {
                if (auto* icon = reward_widgets::ComponentAt<engine::Image>(powerupPanelParent, "powerup/powerup icon"))
                    icon->sprite = powerUps->GetPowerUpIconSprite(type);
                if (auto* card = reward_widgets::ComponentAt<engine::Image>(powerupPanelParent, "powerup/card color"))
                    card->color = powerUps->GetRarityColor(powerUps->GetPowerUpRarity(type));
            }
        }
        color = goldColor;
    } else if (collectionLevel == 2) {
        color = silverColor;
    } else if (collectionLevel == 1) {
        color = bronzeColor;
    }
    if (!color) return;
    for (int m = 1; m <= 3; ++m)
        if (auto* image = reward_widgets::ComponentAt<engine::Image>(Node(m), "milestone")) image->color = *color;
    if (auto* star = reward_widgets::ComponentAt<engine::Image>(starParent, "milestone")) star->color = *color;
}

void MilestoneNodesPanelScript::SetCurrentMilestone(int currentMilestone) {
    // For the star Node gives null, so the marker stays under its present node while the selection
    // below still moves to the star.
    if (engine::ScreenObject* node = Node(currentMilestone); node && marker) {
        // The marker keeps its local placement under its new node.
        const engine::RectTransform placement = marker->rect;
        marker->SetParent(node);
        marker->rect = placement;
    }
    SetSelectedMilestone(currentMilestone);
}

void MilestoneNodesPanelScript::SetSelectedMilestone(int currentMilestone) {
    // A number out of range leaves the earlier selection in place instead of clearing it.
    if (currentMilestone < 1 || currentMilestone > 4) return;
    // Nodes and star are set on each call, so selecting one also clears the one before: 2 turns on
    // node 2 and turns off 1, 3 and the star.
    for (int m = 1; m <= 3; ++m) reward_widgets::SetActive(Node(m), "selected", m == currentMilestone);
    reward_widgets::SetActive(starParent, "selected", currentMilestone == 4);
}
