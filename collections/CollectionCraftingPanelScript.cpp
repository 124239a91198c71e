/*
 * Drives one crafting row: its nine-or-other set of piece looks, the material counters, the craft
 * button and the completed state. Init sets the frame and paints a locked collection fully; an
 * unlocked one is then filled by UpdatePiecesCraftedList and SelectNextPiece. Required amounts
 * must be stored before UpdateAvailableMaterialsAmount, which compares them with the held ones and
 * decides whether the button works. The crafting itself is left to the callback, which gets the
 * collection id and the selected piece.
 */
#include "collections/CollectionCraftingPanelScript.h"

#include <algorithm>

#include "collections/CraftingRowWidgets.h"
#include "collections/RewardWidgets.h"
#include "platform/ui.h"

namespace {

using engine::Show;

// The look of piece k: the first child of the layer's child k - 1.
void SetLookActive(engine::ScreenObject* layer, int piece, bool active) {
    // Pieces count from 1 and children from 0. A piece of 0 would wrap to a huge index in the
    // cast, so callers here pass 1 to PIECES.
    engine::ScreenObject* holder = layer ? layer->child(static_cast<std::size_t>(piece - 1)) : nullptr;
    Show(holder ? holder->child(0) : nullptr, active);
}

}  // namespace

void CollectionCraftingPanelScript::Init(const std::string& id, const std::string& collectionName,
                                         const std::string& collectionSprite, bool unlockedCollection,
                                         CraftCallback buttonCallback) {
    collectionId = id;
    craftButtonCallback = std::move(buttonCallback);
    if (collectionNameText) collectionNameText->text = crafting_row::NameInCapitals(collectionName);
    if (craftButton) {
        craftButton->object().SetActive(true);
        // Stays off until UpdateAvailableMaterialsAmount finds enough of each material.
        craftButton->interactable = false;
    }
    crafting_row::ShowCraftingParts(craftArea, lockedPiecesParent, unlockedPiecesParent, selectedPiecesParent,
                                    completedCollectionIcon, completedArea);
    if (collectionProgressText) collectionProgressText->color = normalColor;
    if (!collectionSprite.empty())
        for (engine::Image* image : collectionImages)
            if (image) image->sprite = collectionSprite;
    // A row made again for a collection unlocked since must not keep the lock.
    collectionLocked = !unlockedCollection;
    // An unlocked row keeps its piece list and selection here and gets new ones from the later
    // calls. The rest paints the locked row, with piece 1 selected and no progress.
    if (unlockedCollection) return;
    selectedPieceIndex = 1;
    collectedPiecesList.clear();
    Show(lockedCollectionIcon, true);
    SetPieceLooks(1, false, false, true);
    for (int k = 2; k <= crafting_row::PIECES; ++k) SetPieceLooks(k, true, false, false);
    ShowSelectedPiecePicture();
    if (collectionProgressText) collectionProgressText->text = crafting_row::Progress(0);
}

// The three looks sit in separate layers and are switched independently, so the selected look can
// be on together with the crafted or the not crafted one.
void CollectionCraftingPanelScript::SetPieceLooks(int piece, bool notCrafted, bool crafted, bool selected) {
    SetLookActive(lockedPiecesParent, piece, notCrafted);
    SetLookActive(unlockedPiecesParent, piece, crafted);
    SetLookActive(selectedPiecesParent, piece, selected);
}

void CollectionCraftingPanelScript::ShowSelectedPiecePicture() {
    // Piece 1 takes sprite 0. An index outside the list leaves the icon as it was.
    if (nextPieceIcon && selectedPieceIndex >= 1 &&
        static_cast<std::size_t>(selectedPieceIndex) <= nextPieceIconSprites.size())
        nextPieceIcon->sprite = nextPieceIconSprites[static_cast<std::size_t>(selectedPieceIndex - 1)];
}

void CollectionCraftingPanelScript::UpdatePiecesCraftedList(const std::vector<int>& collectedPieces) {
    // A locked row keeps the empty list and zero progress that Init gave it.
    if (collectionLocked) return;
    collectedPiecesList = collectedPieces;
    // A full list switches the whole row to completed. Otherwise only the progress text changes,
    // and the piece looks wait for SelectNextPiece or OnPieceClicked.
    if (GetCraftedPiecesCount() >= crafting_row::PIECES) SetCraftingCompleted();
    else if (collectionProgressText) collectionProgressText->text = crafting_row::Progress(GetCraftedPiecesCount());
}

// Picks the lowest piece not yet crafted: with 1, 2 and 4 collected it selects 3. When none is
// left the selection stays as it is.
void CollectionCraftingPanelScript::FindNextPieceIndex() {
    for (int k = 1; k <= crafting_row::PIECES; ++k)
        if (std::find(collectedPiecesList.begin(), collectedPiecesList.end(), k) == collectedPiecesList.end()) {
            selectedPieceIndex = k;
            return;
        }
}

void CollectionCraftingPanelScript::UpdatePiecesState() {
    for (int k = 1; k <= crafting_row::PIECES; ++k) {
        const bool crafted =
            std::find(collectedPiecesList.begin(), collectedPiecesList.end(), k) != collectedPiecesList.end();
        SetPieceLooks(k, !crafted, crafted, k == selectedPieceIndex);
    }
    ShowSelectedPiecePicture();
}

void CollectionCraftingPanelScript::SelectNextPiece() {
    // The selection comes first, because UpdatePiecesState reads it for the looks and the picture.
    FindNextPieceIndex();
    UpdatePiecesState();
}

// Crafted pieces can be selected too. Only looks and picture change here: the counters and the
// craft button still belong to the former piece until new required amounts are set and
// UpdateAvailableMaterialsAmount runs.
void CollectionCraftingPanelScript::OnPieceClicked(int clickedPiece) {
    selectedPieceIndex = clickedPiece;
    UpdatePiecesState();
}

void CollectionCraftingPanelScript::OnCraftButtonClicked() {
    if (craftButtonCallback) craftButtonCallback(collectionId, selectedPieceIndex);
}

// Only stores the amounts; counters and button follow at the next UpdateAvailableMaterialsAmount.
void CollectionCraftingPanelScript::SetRequiredMaterialsAmountForCurrentPiece(int common, int uncommon, int rare,
                                                                              int legendary, int unique) {
    requiredCommonMaterials = common;
    requiredUncommonMaterials = uncommon;
    requiredRareMaterials = rare;
    requiredLegendaryMaterials = legendary;
    requiredUniqueMaterials = unique;
}

void CollectionCraftingPanelScript::UpdateAvailableMaterialsAmount(int common, int uncommon, int rare, int legendary,
                                                                   int unique) {
    // Both arrays and materialsCounter share one order, common to unique, so index c means the
    // same material in all three. Needing 5 common and 2 rare while holding 7 and 1 shows "7/5" as
    // completed and "1/2" as not, hides the other three counters and leaves the button off.
    const std::array<int, 5> required{requiredCommonMaterials, requiredUncommonMaterials, requiredRareMaterials,
                                      requiredLegendaryMaterials, requiredUniqueMaterials};
    const std::array<int, 5> held{common, uncommon, rare, legendary, unique};
    bool satisfied = true;
    for (std::size_t c = 0; c < required.size(); ++c) {
        const bool shown = required[c] > 0;
        // Checked before the counter pointer, so a material without a widget still blocks crafting
        // when it is short.
        if (shown && held[c] < required[c]) satisfied = false;
        engine::ScreenObject* counter = materialsCounter[c];
        if (!counter) continue;
        counter->SetActive(shown);
        if (!shown) continue;
        if (auto* amount = reward_widgets::ComponentAt<engine::Text>(counter, "amount"))
            amount->text = std::to_string(held[c]) + "/" + std::to_string(required[c]);
        reward_widgets::SetActive(counter, "completed icon", held[c] >= required[c]);
    }
    crafting_row::ShowCountersRow(materialsGridParent, *this);
    SetCraftAvailable(satisfied);
}

void CollectionCraftingPanelScript::SetCraftAvailable(bool available) {
    // While the collection is locked the button keeps the disabled state from Init, however many
    // materials are held.
    if (craftButton && !collectionLocked) craftButton->interactable = available;
}

// Hides the craft button and area and gives each piece its crafted look alone, with nothing
// selected. Init is what brings the button back when the row is filled again.
void CollectionCraftingPanelScript::SetCraftingCompleted() {
    if (craftButton) {
        craftButton->interactable = false;
        craftButton->object().SetActive(false);
    }
    Show(completedCollectionIcon, true);
    Show(craftArea, false);
    Show(completedArea, true);
    for (int k = 1; k <= crafting_row::PIECES; ++k) SetPieceLooks(k, false, true, false);
    // Shows the last piece's picture, but only if the list has one for each piece.
    if (nextPieceIcon && nextPieceIconSprites.size() >= static_cast<std::size_t>(crafting_row::PIECES))
        nextPieceIcon->sprite = nextPieceIconSprites[crafting_row::PIECES - 1];
    if (collectionProgressText) collectionProgressText->text = crafting_row::Progress(crafting_row::PIECES);
    crafting_row::AnimateProgressCompleted(collectionProgressText, collectionCompletedColor, *this);
}

void CollectionCraftingPanelScript::AnimateCrafting() { crafting_row::AnimateCrafting(materialsGridParent, *this); }

engine::Vec2 CollectionCraftingPanelScript::GetPieceScreenPosition(int craftedPiece) const {
    // Uses the piece's holder, not the look inside it that SetLookActive switches. A missing
    // layer, child or piece number below 1 falls back to the row's own position.
    engine::ScreenObject* look = unlockedPiecesParent && craftedPiece >= 1
                                     ? unlockedPiecesParent->child(static_cast<std::size_t>(craftedPiece - 1))
                                     : nullptr;
    return reward_widgets::WorldPosition(look ? look : &object());
}
