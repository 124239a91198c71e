// The crafting popup's collections tab: one record per collection on the pooled list, and the craft of
// a piece that a row's button starts.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "collections/CollectionPanelData.h"
#include "platform/object.h"
#include "platform/types.h"

class CraftingMaterialsManager;
class CollectionsDataManager;
class RecyclableCollectionCraftingPanelScript;
class RecyclableScrollViewPanel;

class CollectionsTabManager : public engine::Behaviour {
  public:
    using CollectionPanelData = ::CollectionPanelData;
    static constexpr float CRAFT_REFRESH_SECONDS = 1.275f;
    static constexpr int REWARD_FLYING_ICONS = 5;

    CraftingMaterialsManager* craftingMaterialsManager = nullptr;
    CollectionsDataManager* collectionsDataManager = nullptr;
    std::function<void()> noEnoughCoinsCallback;
    std::function<void(const std::string& collectionId, int pieceIndex, engine::Vec2 pieceScreenPosition)>
        onPieceCraftedCallback;
    std::vector<CollectionPanelData> panelData;
    RecyclableScrollViewPanel* recyclableView = nullptr;
    // Owns the delayed steps of a craft: they end with it (the popup).
    const engine::Component* sequenceOwner = nullptr;

    void Init(std::function<void()> noEnoughCoins,
              std::function<void(const std::string&, int, engine::Vec2)> onPieceCrafted);
    void OnCraftButtonClicked(const std::string& collectionId, int craftedPiece,
                              RecyclableCollectionCraftingPanelScript* panelScript);
    void UpdateUnlockedCollections();

    // The data source of a recycling scroll view; no view is bound to them.
    int GetItemCount() const { return static_cast<int>(panelData.size()); }
    void SetCell(RecyclableCollectionCraftingPanelScript& cell, int index);

    // The record of a collection, or nullptr.
    CollectionPanelData* RecordOf(const std::string& collectionId);
    // The row the list scrolls to: the smaller of the last played and the first incomplete collection,
    // within 1 .. the number of records; -1 for none.
    static int FocusRow(int lastPlayed, int firstIncomplete, int records);

  private:
    // The craft's refresh, 1.275 s after the tap.
    void AfterCraft(const std::string& collectionId, const engine::Weak<RecyclableCollectionCraftingPanelScript>& row);
};
