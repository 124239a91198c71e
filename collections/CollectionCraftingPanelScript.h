// A crafting row that is not pooled: one row object shows one collection for its whole life. It shows
// the collection's picture in several images, no rewards and no crafting title; each piece's look is the
// first child of the piece's child, and its counters read "held/required". No screen creates it: the
// crafting popup's list uses the pooled row.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/types.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class CollectionCraftingPanelScript : public engine::Behaviour {
  public:
    using CraftCallback = std::function<void(const std::string& collectionId, int pieceIndex)>;

    // Template references.
    std::vector<engine::Image*> collectionImages;
    engine::Text* collectionNameText = nullptr;
    engine::Text* collectionProgressText = nullptr;
    // Nine children each, child k - 1 for piece k; the look is that child's first child.
    engine::ScreenObject* lockedPiecesParent = nullptr;
    engine::ScreenObject* unlockedPiecesParent = nullptr;
    engine::ScreenObject* selectedPiecesParent = nullptr;
    engine::ScreenObject* craftArea = nullptr;
    engine::ScreenObject* completedArea = nullptr;
    // Common, uncommon, rare, legendary, unique: "amount" and "completed icon".
    std::array<engine::ScreenObject*, 5> materialsCounter{};
    engine::Button* craftButton = nullptr;
    std::vector<std::string> nextPieceIconSprites;
    engine::ScreenObject* lockedCollectionIcon = nullptr;
    engine::ScreenObject* completedCollectionIcon = nullptr;
    engine::Image* nextPieceIcon = nullptr;
    engine::Color collectionCompletedColor{1, 0.84f, 0.2f, 1};
    engine::Color normalColor = engine::Color::White();
    // The counters' row: a horizontal layout group and a fading group.
    engine::ScreenObject* materialsGridParent = nullptr;

    // What the row shows.
    int requiredCommonMaterials = 0;
    int requiredUncommonMaterials = 0;
    int requiredRareMaterials = 0;
    int requiredLegendaryMaterials = 0;
    int requiredUniqueMaterials = 0;
    CraftCallback craftButtonCallback;
    std::string collectionId;
    std::vector<int> collectedPiecesList;
    int selectedPieceIndex = 1;
    bool collectionLocked = false;

    void Init(const std::string& id, const std::string& collectionName, const std::string& collectionSprite,
              bool unlockedCollection, CraftCallback buttonCallback);
    // Selects the piece as it is tapped; the requirement shown stays.
    void OnPieceClicked(int clickedPiece);
    void OnCraftButtonClicked();
    // Only kept: the next availability shows against it.
    void SetRequiredMaterialsAmountForCurrentPiece(int common, int uncommon, int rare, int legendary, int unique);
    void UpdateAvailableMaterialsAmount(int common, int uncommon, int rare, int legendary, int unique);
    void SetCraftAvailable(bool available);
    void UpdatePiecesCraftedList(const std::vector<int>& collectedPieces);
    void FindNextPieceIndex();
    void UpdatePiecesState();
    void SetCraftingCompleted();
    void AnimateCrafting();
    // Where the crafted look of the piece is on the canvas.
    engine::Vec2 GetPieceScreenPosition(int craftedPiece) const;
    const std::string& GetPanelCollectionId() const { return collectionId; }
    int GetNextPieceIndex() const { return selectedPieceIndex; }
    int GetCraftedPiecesCount() const { return static_cast<int>(collectedPiecesList.size()); }
    void SelectNextPiece();

  private:
    void SetPieceLooks(int piece, bool notCrafted, bool crafted, bool selected);
    void ShowSelectedPiecePicture();
};
