// One row of the crafting list: a collection's picture, name and progress, its nine pieces (crafted, not
// crafted, selected), the materials the selected piece needs against those held, and the craft button.
// The list rebinds a row to another collection's record as it scrolls; what must survive that lives in
// the record.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "collections/CollectionPanelData.h"
#include "collections/CraftingMaterialsManager.h"
#include "collections/CraftingRowWidgets.h"
#include "platform/object.h"
#include "platform/types.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class RecyclableCollectionCraftingPanelScript : public engine::Behaviour, public MaterialsPanelListener {
  public:
    static constexpr int PIECES = crafting_row::PIECES;
    static constexpr float EFFECT_SECONDS = 2;

    // Template references.
    engine::Image* collectionImage = nullptr;
    engine::Text* collectionNameText = nullptr;
    engine::Text* collectionProgressText = nullptr;
    engine::Text* craftingTitle = nullptr;
    engine::Text* collectionRewardText = nullptr;
    engine::Image* collectionRewardIcon = nullptr;
    engine::Text* pieceRewardText = nullptr;
    engine::Image* pieceRewardIcon = nullptr;
    // Nine children each, child k - 1 for piece k.
    engine::ScreenObject* lockedPiecesParent = nullptr;
    engine::ScreenObject* unlockedPiecesParent = nullptr;
    engine::ScreenObject* selectedPiecesParent = nullptr;
    engine::ScreenObject* craftArea = nullptr;
    engine::ScreenObject* completedArea = nullptr;
    engine::Prefab completedCollectionEffectTemplate;
    engine::Prefab confettiEffectTemplate;
    // Common, uncommon, rare, legendary, unique: "amount/current", "amount/required", "completed icon",
    // "material icon".
    std::array<engine::ScreenObject*, 5> materialsCounter{};
    engine::Button* craftButton = nullptr;
    // The craft button's image while it can and cannot be tapped.
    engine::Color craftEnabledColor{0.98f, 0.75f, 0.2f, 1};
    engine::Color craftDisabledColor{0.5f, 0.5f, 0.55f, 1};
    std::vector<std::string> nextPieceIconSprites;
    engine::ScreenObject* lockedCollectionIcon = nullptr;
    engine::ScreenObject* completedCollectionIcon = nullptr;
    engine::Image* nextPieceIcon = nullptr;
    engine::Color collectionCompletedColor{1, 0.84f, 0.2f, 1};
    engine::Color normalColor = engine::Color::White();
    // The counters' row: a horizontal layout group and a fading group.
    engine::ScreenObject* materialsGridParent = nullptr;
    std::string coinRewardSprite = "reward_coins";
    std::string ticketRewardSprite = "reward_tickets";
    std::string gemRewardSprite = "reward_gems";

    // What the row shows.
    int requiredCommonMaterials = 0;
    int requiredUncommonMaterials = 0;
    int requiredRareMaterials = 0;
    int requiredLegendaryMaterials = 0;
    int requiredUniqueMaterials = 0;
    CollectionPanelData::CraftCallback craftButtonCallback;
    std::string collectionId;
    std::vector<int> collectedPiecesList;
    int selectedPieceIndex = 1;
    bool collectionLocked = false;
    std::vector<std::optional<RequiredPieceMaterials>> requiredPieceMaterialsList;
    CollectionPanelData* collectionPanelData = nullptr;
    // The record's index plus 1; 0 before the first binding.
    int panelIndex = 0;
    AvailablePiecesMaterials collectionAvailableMaterials;

    // Binds the row to a record; nothing happens when it shows that index already.
    void ConfigureCell(CollectionPanelData& data, int cellIndex);
    // The next ConfigureCell binds again whatever index it is given.
    void ForgetBinding() { panelIndex = 0; }
    void Init(const std::string& id, const std::string& collectionName, const std::string& collectionSprite,
              bool unlockedCollection, CollectionPanelData::CraftCallback buttonCallback);
    void OnPieceClicked(int clickedPiece);
    void OnCraftButtonClicked();
    // None is a piece without a requirement: no counters and no craft.
    void SetRequiredMaterialsAmount(const std::optional<RequiredPieceMaterials>& required);
    void UpdateAvailableMaterialsAmount(const AvailablePiecesMaterials& availableMaterials) override;
    void SetCraftAvailable(bool available);
    void UpdatePiecesCraftedList(const std::vector<int>& collectedPieces);
    void FindNextPieceIndex();
    void UpdatePiecesState();
    void SetCraftingCompleted();
    void AnimateCrafting();
    void AnimateCollectionCompleted();
    // Where the crafted look of the piece is on the canvas.
    engine::Vec2 GetPieceScreenPosition(int craftedPiece) const;
    // Where the selected piece's reward icon is on the canvas.
    engine::Vec2 GetPieceRewardScreenPosition() const;
    const std::string& GetPanelCollectionId() const { return collectionId; }
    int GetNextPieceIndex() const { return selectedPieceIndex; }
    int GetCraftedPiecesCount() const { return static_cast<int>(collectedPiecesList.size()); }
    void SelectNextPiece();
    bool IsShownCompleted() const { return completed_; }

    std::string ListenerCollectionId() const override { return collectionId; }
    int ListenerSelectedPieceIndex() const override { return selectedPieceIndex; }

    void OnDestroy() override;

    // The requirement of piece k (1 to 9) in a list, none past its end.
    static std::optional<RequiredPieceMaterials> RequirementOf(
        const std::vector<std::optional<RequiredPieceMaterials>>& list, int piece);

  private:
    bool IsCrafted(int piece) const;
    // The five requirements and amounts held, in counter order.
    std::array<int, 5> Required() const;
    static std::array<int, 5> Held(const AvailablePiecesMaterials& a);
    // Shows the counters against the last availability and sets the craft button.
    void ShowCounters(bool writeRequired);
    void ShowPieceReward();
    void ShowReward(engine::Text* text, engine::Image* icon, const std::optional<CraftingReward>& reward) const;
    void SetPieceLooks(int piece, bool crafted, bool selected);

    bool hasRequirement_ = false;
    bool completed_ = false;
};
