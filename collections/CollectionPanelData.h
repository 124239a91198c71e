// The crafting list's record of one collection. It outlives the row objects: a row that is rebound to
// another collection leaves the selected piece and the crafted list here.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "collections/CraftingMaterialsManager.h"
#include "core/CollectionsMilestonesRewardsData.h"

class RecyclableCollectionCraftingPanelScript;

struct CollectionPanelData {
    using CraftCallback =
        std::function<void(const std::string& collectionId, int pieceIndex, RecyclableCollectionCraftingPanelScript*)>;

    std::string collectionId;
    std::string collectionName;
    // Stored ids, without the start bonus of collections 1 and 2.
    std::vector<int> collectedPieces;
    std::string collectionSprite;
    bool unlockedCollection = false;
    CraftCallback buttonCallback;
    // Pieces 1 to 9 in order; a piece without a requirement has none.
    std::vector<std::optional<RequiredPieceMaterials>> requiredPieceMaterials;
    // 1 to 9; -1 until a piece has been chosen.
    int selectedPieceIndex = -1;
    std::optional<CraftingReward> collectionReward;
    // From a craft's tap to the row's refresh after it: the craft button stays off, so a piece pays once.
    bool craftPending = false;
};
