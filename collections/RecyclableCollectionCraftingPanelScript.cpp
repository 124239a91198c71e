/*
 * Fills one reusable row of the collections list and keeps its craft button in step with the
 * materials held. ConfigureCell binds the row to a record, and Init first clears what the previous
 * collection left behind. Then the row is drawn as locked, complete or in progress. The selected
 * piece decides the requirement, the requirement decides the counters, and the counters decide the
 * button. Selection and collected pieces are written back to the record, so they outlast the row
 * being reused for another collection.
 */
#include "collections/RecyclableCollectionCraftingPanelScript.h"

#include <algorithm>

#include "collections/CollectionsDataManager.h"
#include "collections/CollectionsProgressManager.h"
#include "collections/CollectionsSpritesManager.h"
#include "collections/CraftingRowWidgets.h"
#include "collections/RewardWidgets.h"
#include "platform/frame.h"
#include "platform/sequencer.h"
#include "platform/ui.h"

namespace {

using crafting_row::kUniqueCounter;

using crafting_row::Progress;

void SetText(engine::Text* text, const std::string& value) {
    if (text) text->text = value;
}

using engine::Show;

// Pieces are numbered from 1 and children from 0: piece 3 is child 2. A missing parent or child is
// skipped.
void SetChildActive(engine::ScreenObject* parent, int piece, bool active) {
    if (engine::ScreenObject* c = parent ? parent->child(static_cast<std::size_t>(piece - 1)) : nullptr)
        c->SetActive(active);
}

}  // namespace

std::optional<RequiredPieceMaterials> RecyclableCollectionCraftingPanelScript::RequirementOf(
    const std::vector<std::optional<RequiredPieceMaterials>>& list, int piece) {
    // Zero has to be caught before the subtraction, as piece - 1 would turn into a huge unsigned
    // index. Zero, a negative number or a piece past the end of the list gives no requirement,
    // which the row shows as a piece that cannot be crafted.
    if (piece < 1 || static_cast<std::size_t>(piece) > list.size()) return std::nullopt;
    return list[static_cast<std::size_t>(piece - 1)];
}

void RecyclableCollectionCraftingPanelScript::ConfigureCell(CollectionPanelData& data, int cellIndex) {
    // A row that already shows this index is left alone, so data changed under the same index does
    // not reach it through this call.
    if (cellIndex == panelIndex) return;
    panelIndex = cellIndex;
    object().name = "Panel " + std::to_string(cellIndex);
    // Must be set before Init, which reads the collection's reward from the record.
    collectionPanelData = &data;
    Init(data.collectionId, data.collectionName, data.collectionSprite, data.unlockedCollection, data.buttonCallback);
    CraftingMaterialsManager* materials = CraftingMaterialsManager::Instance();
    if (!collectionLocked) {
        const CollectionsProgressManager* progress = CollectionsProgressManager::Instance();
        // The progress's own test, which counts the start bonus of collections 1 and 2.
        if (data.collectedPieces.size() >= PIECES || (progress && progress->IsCollectionCompleted(data.collectionId))) {
            // The row was possibly listening for its previous collection. A complete one has no
            // counters to refresh, so the row leaves the listeners and the requirement is not
            // loaded.
            collectedPiecesList = data.collectedPieces;
            SetCraftingCompleted();
            if (materials) materials->RemovePanelListener(this);
            return;
        }
        // The collected pieces go in first, because FindNextPieceIndex searches them. The looks
        // are drawn last, once the selection is known.
        UpdatePiecesCraftedList(data.collectedPieces);
        // -1 in the record means that no piece has been selected yet. The piece found is stored
        // there, so the next fill takes the other branch.
        if (data.selectedPieceIndex == -1) FindNextPieceIndex();
        else selectedPieceIndex = data.selectedPieceIndex;
        UpdatePiecesState();
    }
    // A locked row comes here too, with piece 1 selected by Init, so it shows what its first piece
    // needs although the button stays off.
    requiredPieceMaterialsList = data.requiredPieceMaterials;
    if (materials) materials->AddPanelListener(this);
    SetRequiredMaterialsAmount(RequirementOf(requiredPieceMaterialsList, selectedPieceIndex));
    UpdateAvailableMaterialsAmount(collectionAvailableMaterials);
}

void RecyclableCollectionCraftingPanelScript::Init(const std::string& id, const std::string& collectionName,
                                                   const std::string& collectionSprite, bool unlockedCollection,
                                                   CollectionPanelData::CraftCallback buttonCallback) {
    collectionId = id;
    craftButtonCallback = std::move(buttonCallback);
    // Both flags are cleared before SetCraftAvailable below and before the counters are drawn,
    // since a reused row would carry over the state of another collection.
    completed_ = false;
    hasRequirement_ = false;
    SetText(collectionNameText, crafting_row::NameInCapitals(collectionName));
    if (craftButton) {
        // SetCraftingCompleted hides the button, so a row that showed a complete collection has to
        // bring it back. The progress colour below is restored for the same reason.
        craftButton->object().SetActive(true);
        SetCraftAvailable(false);
    }
    crafting_row::ShowCraftingParts(craftArea, lockedPiecesParent, unlockedPiecesParent, selectedPiecesParent,
                                    completedCollectionIcon, completedArea);
    if (collectionProgressText) collectionProgressText->color = normalColor;
    if (collectionImage && !collectionSprite.empty()) collectionImage->sprite = collectionSprite;
    ShowReward(collectionRewardText, collectionRewardIcon,
               collectionPanelData ? collectionPanelData->collectionReward : std::nullopt);
    // An unlocked row stops here without selection, piece looks or progress text; ConfigureCell
    // fills them in afterwards.
    if (unlockedCollection) {
        collectionLocked = false;
        Show(lockedCollectionIcon, false);
        SetText(craftingTitle, "Craft the next piece");
        if (nextPieceIcon) nextPieceIcon->object().SetActive(true);
        return;
    }
    collectionLocked = true;
    // A locked collection is drawn as one with nothing collected, and piece 1 supplies its reward
    // and requirement.
    selectedPieceIndex = 1;
    collectedPiecesList.clear();
    Show(lockedCollectionIcon, true);
    const CollectionsDataManager* data = CollectionsDataManager::Instance();
    const std::optional<std::string> previous = data ? data->GetPreviousCollectionName(id) : std::nullopt;
    // The name is escaped because it is put into rich text, where characters in it could be read
    // as markup.
    SetText(craftingTitle,
            "Complete " + reward_widgets::EscapeRichText(previous.value_or("the previous collection")) + " to unlock");
    if (nextPieceIcon) {
        nextPieceIcon->object().SetActive(false);
        if (!nextPieceIconSprites.empty()) nextPieceIcon->sprite = nextPieceIconSprites.front();
    }
    for (int k = 1; k <= PIECES; ++k) SetPieceLooks(k, false, false);
    SetText(collectionProgressText, Progress(0));
    ShowPieceReward();
}

// For a piece, the locked and the unlocked picture exclude each other, while the selection mark is
// switched independently of them.
void RecyclableCollectionCraftingPanelScript::SetPieceLooks(int piece, bool crafted, bool selected) {
    SetChildActive(lockedPiecesParent, piece, !crafted);
    SetChildActive(unlockedPiecesParent, piece, crafted);
    SetChildActive(selectedPiecesParent, piece, selected);
}

// Looks in the row's own list first, then in the record, which counts only while it belongs to the
// collection shown.
bool RecyclableCollectionCraftingPanelScript::IsCrafted(int piece) const {
    if (std::find(collectedPiecesList.begin(), collectedPiecesList.end(), piece) != collectedPiecesList.end())
        return true;
    // The record learns of a craft at once, the row at its refresh.
    return collectionPanelData && collectionPanelData->collectionId == collectionId &&
           std::find(collectionPanelData->collectedPieces.begin(), collectionPanelData->collectedPieces.end(), piece) !=
               collectionPanelData->collectedPieces.end();
}

void RecyclableCollectionCraftingPanelScript::UpdatePiecesCraftedList(const std::vector<int>& collectedPieces) {
    // A locked row keeps the empty list that Init gave it.
    if (collectionLocked) return;
    collectedPiecesList = collectedPieces;
    // ConfigureCell passes the record's own list, so this can assign the vector to itself, which
    // leaves it unchanged.
    if (collectionPanelData) collectionPanelData->collectedPieces = collectedPieces;
    // Below the full count just the progress text changes here; the looks of the pieces wait for
    // UpdatePiecesState.
    if (collectedPiecesList.size() >= PIECES) SetCraftingCompleted();
    else SetText(collectionProgressText, Progress(GetCraftedPiecesCount()));
}

// Selects the lowest piece not collected, so gaps are filled first: with 1, 2 and 4 collected it
// selects 3. When nothing is left, the selection stays as it was.
void RecyclableCollectionCraftingPanelScript::FindNextPieceIndex() {
    for (int k = 1; k <= PIECES; ++k) {
        if (std::find(collectedPiecesList.begin(), collectedPiecesList.end(), k) != collectedPiecesList.end()) continue;
        selectedPieceIndex = k;
        if (collectionPanelData) collectionPanelData->selectedPieceIndex = k;
        return;
    }
}

void RecyclableCollectionCraftingPanelScript::UpdatePiecesState() {
    for (int k = 1; k <= PIECES; ++k) {
        // Uses the row's list alone, unlike IsCrafted, so a craft known just to the record does
        // not change the pictures until the list is refreshed.
        const bool crafted =
            std::find(collectedPiecesList.begin(), collectedPiecesList.end(), k) != collectedPiecesList.end();
        SetPieceLooks(k, crafted, k == selectedPieceIndex);
    }
    // The sprite list can be shorter than the number of pieces; the icon then keeps its picture.
    if (nextPieceIcon && selectedPieceIndex >= 1 &&
        static_cast<std::size_t>(selectedPieceIndex) <= nextPieceIconSprites.size())
        nextPieceIcon->sprite = nextPieceIconSprites[static_cast<std::size_t>(selectedPieceIndex - 1)];
    ShowPieceReward();
}

// Moves the selection, the looks and the piece reward on, but not the requirement: the counters
// still describe the earlier piece until SetRequiredMaterialsAmount is called.
void RecyclableCollectionCraftingPanelScript::SelectNextPiece() {
    FindNextPieceIndex();
    UpdatePiecesState();
}

void RecyclableCollectionCraftingPanelScript::ShowPieceReward() {
    const CollectionsDataManager* data = CollectionsDataManager::Instance();
    // The reward depends on both the collection and the selected piece, so this has to run after
    // either of them changes.
    const CraftingReward* reward = data ? data->GetPieceCraftReward(collectionId, selectedPieceIndex) : nullptr;
    ShowReward(pieceRewardText, pieceRewardIcon, reward ? std::optional<CraftingReward>(*reward) : std::nullopt);
}

void RecyclableCollectionCraftingPanelScript::ShowReward(engine::Text* text, engine::Image* icon,
                                                         const std::optional<CraftingReward>& reward) const {
    std::string sprite;
    if (reward) {
        if (reward->type == "coins") sprite = coinRewardSprite;
        else if (reward->type == "tickets") sprite = ticketRewardSprite;
        else if (reward->type == "gems") sprite = gemRewardSprite;
    }
    // No reward, or one of a kind the row cannot show: neither amount nor icon.
    const bool shown = reward && (reward->type == "coins" || reward->type == "tickets" || reward->type == "gems");
    if (text) {
        text->object().SetActive(shown);
        if (shown) text->text = "x" + std::to_string(reward->amount);
    }
    if (icon) {
        icon->object().SetActive(shown);
        if (shown && !sprite.empty()) icon->sprite = sprite;
    }
}

// Required and Held list the rarities in the same order as materialsCounter, common to unique.
// ShowCounters compares them by index, so a change of order has to be made in all three.
std::array<int, 5> RecyclableCollectionCraftingPanelScript::Required() const {
    return {requiredCommonMaterials, requiredUncommonMaterials, requiredRareMaterials, requiredLegendaryMaterials,
            requiredUniqueMaterials};
}

std::array<int, 5> RecyclableCollectionCraftingPanelScript::Held(const AvailablePiecesMaterials& a) {
    return {a.commonMaterialsAvailable, a.uncommonMaterialsAvailable, a.rareMaterialsAvailable,
            a.legendaryMaterialsAvailable, a.uniqueMaterialsAvailable};
}

void RecyclableCollectionCraftingPanelScript::SetRequiredMaterialsAmount(
    const std::optional<RequiredPieceMaterials>& required) {
    // An unknown requirement and one that needs nothing both give five zeros; this flag tells them
    // apart. The first keeps the button off, the second lets it turn on with no counter shown.
    hasRequirement_ = required.has_value();
    const RequiredPieceMaterials r = required.value_or(RequiredPieceMaterials{});
    requiredCommonMaterials = r.commonMaterialsRequired;
    requiredUncommonMaterials = r.uncommonMaterialsRequired;
    requiredRareMaterials = r.rareMaterialsRequired;
    requiredLegendaryMaterials = r.legendaryMaterialsRequired;
    requiredUniqueMaterials = r.uniqueMaterialsRequired;
    // Without counters the title says why the button stays off.
    if (!collectionLocked && !completed_)
        SetText(craftingTitle, hasRequirement_ ? "Craft the next piece" : "This piece cannot be crafted");
    // True also rewrites the required amounts. A mere change in the materials held passes false
    // and leaves them alone.
    ShowCounters(true);
}

void RecyclableCollectionCraftingPanelScript::UpdateAvailableMaterialsAmount(
    const AvailablePiecesMaterials& availableMaterials) {
    collectionAvailableMaterials = availableMaterials;
    ShowCounters(false);
}

// Needing 4 common and 2 rare while holding 5 common, 1 uncommon and 1 rare shows two counters:
// common as 5 with its completed icon, rare as 1 without. Uncommon is hidden because none is
// needed, and the missing rare keeps the button off.
void RecyclableCollectionCraftingPanelScript::ShowCounters(bool writeRequired) {
    const std::array<int, 5> required = Required();
    const std::array<int, 5> held = Held(collectionAvailableMaterials);
    bool satisfied = true;
    for (int c = 0; c < 5; ++c) {
        engine::ScreenObject* counter = materialsCounter[static_cast<std::size_t>(c)];
        const int r = required[static_cast<std::size_t>(c)];
        // A negative amount is shown and compared as zero.
        const int a = std::max(0, held[static_cast<std::size_t>(c)]);
        const bool shown = hasRequirement_ && r > 0;
        // Tested before the check for a missing counter, so a shortage blocks crafting even when
        // there is no widget to show it.
        if (shown && a < r) satisfied = false;
        if (!counter) continue;
        counter->SetActive(shown);
        if (!shown) continue;
        if (writeRequired) {
            SetText(reward_widgets::ComponentAt<engine::Text>(counter, "amount/required"), std::to_string(r));
            if (c == kUniqueCounter)
                if (auto* icon = reward_widgets::ComponentAt<engine::Image>(counter, "material icon"))
                    if (const CollectionsSpritesManager* sprites = CollectionsSpritesManager::Instance()) {
                        // The unique material's picture belongs to the collection, so a reused row
                        // needs it replaced; when none is found the icon stays as it is.
                        const std::string picture = sprites->GetCollectionUniqueMaterialSprite(collectionId);
                        if (!picture.empty()) icon->sprite = picture;
                    }
        }
        SetText(reward_widgets::ComponentAt<engine::Text>(counter, "amount/current"), std::to_string(a));
        reward_widgets::SetActive(counter, "completed icon", a >= r);
    }
    crafting_row::ShowCountersRow(materialsGridParent, *this);
    SetCraftAvailable(hasRequirement_ && satisfied);
}

// The argument is just a request: it says that the materials suffice, and the conditions below can
// still refuse. The colour is taken from the result, so the button's look matches whether it can
// be pressed.
void RecyclableCollectionCraftingPanelScript::SetCraftAvailable(bool available) {
    if (!craftButton) return;
    // Nothing turns it on for a locked or complete collection, a piece already crafted, or while a craft
    // waits for its refresh.
    const bool pending =
        collectionPanelData && collectionPanelData->collectionId == collectionId && collectionPanelData->craftPending;
    craftButton->interactable =
        available && hasRequirement_ && !collectionLocked && !completed_ && !pending && !IsCrafted(selectedPieceIndex);
    if (auto* image = craftButton->object().GetComponent<engine::Image>())
        image->color = craftButton->interactable ? craftEnabledColor : craftDisabledColor;
}

void RecyclableCollectionCraftingPanelScript::OnPieceClicked(int clickedPiece) {
    // Refuses a locked or complete row, the piece already selected, a number outside the range and
    // a piece already crafted.
    if (collectionLocked || completed_ || clickedPiece == selectedPieceIndex || clickedPiece < 1 ||
        clickedPiece > PIECES || IsCrafted(clickedPiece))
        return;
    selectedPieceIndex = clickedPiece;
    // Kept in the record so that ConfigureCell selects the same piece when the collection is shown
    // again.
    if (collectionPanelData) collectionPanelData->selectedPieceIndex = clickedPiece;
    UpdatePiecesState();
    // Also decides the craft button anew, because redrawing the counters ends in
    // SetCraftAvailable.
    SetRequiredMaterialsAmount(RequirementOf(requiredPieceMaterialsList, clickedPiece));
}

// Hands the request on with the row itself and changes nothing here: amounts, pieces and the
// pending flag are left to the receiver and later calls.
void RecyclableCollectionCraftingPanelScript::OnCraftButtonClicked() {
    if (craftButtonCallback) craftButtonCallback(collectionId, selectedPieceIndex, this);
}

void RecyclableCollectionCraftingPanelScript::SetCraftingCompleted() {
    // Set first, and it stays set until the next Init, so later counter updates cannot enable the
    // button again.
    completed_ = true;
    if (craftButton) {
        craftButton->interactable = false;
        craftButton->object().SetActive(false);
    }
    Show(completedCollectionIcon, true);
    Show(craftArea, false);
    Show(completedArea, true);
    for (int k = 1; k <= PIECES; ++k) SetPieceLooks(k, true, false);
    // The last piece's sprite stands for the finished collection; a list that is too short leaves
    // the icon as it is.
    if (nextPieceIcon && nextPieceIconSprites.size() >= PIECES)
        nextPieceIcon->sprite = nextPieceIconSprites[PIECES - 1];
    if (collectionProgressText) {
        collectionProgressText->color = collectionCompletedColor;
        collectionProgressText->text = Progress(PIECES);
    }
}

void RecyclableCollectionCraftingPanelScript::AnimateCrafting() {
    crafting_row::AnimateCrafting(materialsGridParent, *this);
}

void RecyclableCollectionCraftingPanelScript::AnimateCollectionCompleted() {
    engine::Sequencer& sequencer = engine::Engine::Current().sequencer();
    auto destroyLater = [&](engine::ScreenObject* effect) {
        if (!effect) return;
        // The delayed call captures a weak handle by value, as it runs long after this method has
        // returned and the effect can be gone by then.
        engine::Weak<engine::ScreenObject> handle(effect);
        sequencer
            .DelayedCall(EFFECT_SECONDS,
                         [handle] {
                             if (engine::ScreenObject* o = handle.get()) o->Destroy();
                         })
            ->SetOwner(this);
    };
    if (completedCollectionEffectTemplate) {
        engine::ScreenObject* effect = object().Instantiate(completedCollectionEffectTemplate, "completed effect");
        if (selectedPiecesParent) effect->rect.anchoredPosition = selectedPiecesParent->rect.anchoredPosition;
        destroyLater(effect);
    }
    crafting_row::AnimateProgressCompleted(collectionProgressText, collectionCompletedColor, *this);
    if (confettiEffectTemplate && completedArea)
        destroyLater(completedArea->Instantiate(confettiEffectTemplate, "confetti"));
}

// The position comes from the piece's unlocked picture, piece 1 being child 0. A number without a
// picture gives the position of the row itself, so callers get a usable point either way.
engine::Vec2 RecyclableCollectionCraftingPanelScript::GetPieceScreenPosition(int craftedPiece) const {
    engine::ScreenObject* look = unlockedPiecesParent && craftedPiece >= 1
                                     ? unlockedPiecesParent->child(static_cast<std::size_t>(craftedPiece - 1))
                                     : nullptr;
    return reward_widgets::WorldPosition(look ? look : &object());
}

engine::Vec2 RecyclableCollectionCraftingPanelScript::GetPieceRewardScreenPosition() const {
    return reward_widgets::WorldPosition(pieceRewardIcon ? &pieceRewardIcon->object() : &object());
}

// The row registered itself with the manager by pointer in ConfigureCell, so it has to be taken
// off the list before it goes.
void RecyclableCollectionCraftingPanelScript::OnDestroy() {
    if (CraftingMaterialsManager* materials = CraftingMaterialsManager::Instance())
        materials->RemovePanelListener(this);
}
