/*
 * Fills in three small popups: their Init methods store what the lobby passes and, for the
 * milestone and completed popups, write the body text. The crafting popup's button runs the
 * callback its own Init received.
 */
#include "collections/CollectionsStandInPopups.h"

void CollectionsAndMaterialsPopupManager::Layout() {
    AddButton<CollectionsAndMaterialsPopupManager>("BuyCoinsButton", "GET COINS",
                                                   &CollectionsAndMaterialsPopupManager::OnNoEnoughCoins);
    SetBody("Collections and materials");
}

void CollectionsAndMaterialsPopupManager::Init(std::function<void()> noEnoughCoins) {
    noEnoughCoinsCallback = std::move(noEnoughCoins);
}

// Does nothing on a tap before Init or after an Init with an empty function.
void CollectionsAndMaterialsPopupManager::OnNoEnoughCoins() {
    if (noEnoughCoinsCallback) noEnoughCoinsCallback();
}

void MilestoneAndInventoryPopupManager::Init(const std::string& id, int level, int milestone) {
    collectionId = id;
    collectionLevel = level;
    milestoneIndex = milestone;
    // For example "collection_2: level 1, milestone 3".
    SetBody(id + ": level " + std::to_string(level) + ", milestone " + std::to_string(milestone));
}

void CollectionCompletedPopupScript::Init(const std::string& collectionName, const std::string& id) {
    collectionId = id;
    SetBody(collectionName + " completed!");
}
