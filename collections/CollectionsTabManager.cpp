/*
 * Builds one record per collection for the crafting list and carries out the craft a row's button
 * starts. Init fills panelData, hands it to the recycling view and scrolls to a starting row.
 * OnCraftButtonClicked then spends the materials, pays the reward, stores the piece and saves, all
 * at once, while AfterCraft refreshes the row after a delay. In between, the record's craftPending
 * blocks another craft in that collection. Rows are reused while scrolling, so the record holds
 * the state and a row is touched later only if it still shows the same collection.
 */
#include "collections/CollectionsTabManager.h"

#include <algorithm>

#include "collections/CollectionsDataManager.h"
#include "collections/CollectionsProgressManager.h"
#include "collections/CollectionsSpritesManager.h"
#include "collections/CraftingMaterialsManager.h"
#include "collections/RecyclableCollectionCraftingPanelScript.h"
#include "collections/RecyclableScrollViewPanel.h"
#include "core/CurrenciesManager.h"
#include "core/HapticFeedbackManager.h"
#include "core/MasterDataSaver.h"
#include "platform/frame.h"
#include "platform/log.h"
#include "platform/sequencer.h"
#include "round/GameplayParamsManager.h"

namespace {

// One line per collection whose pieces lack a requirement (collections 1 and 2 list fewer entries).
void LogMissingRequirements(const CollectionPanelData& record) {
    // Pieces are numbered from 1 and the vector from 0: gaps at indexes 2 and 5 are logged as "3,
    // 6".
    std::string missing;
    for (std::size_t k = 0; k < record.requiredPieceMaterials.size(); ++k)
        if (!record.requiredPieceMaterials[k]) missing += (missing.empty() ? "" : ", ") + std::to_string(k + 1);
    if (!missing.empty())
        engine::Log::Info("no materials requirement for pieces " + missing + " of " + record.collectionId);
}

}  // namespace

// Last played 5 and first incomplete 3 of 10 records give row 3. When nothing is incomplete, the
// largest int loses the minimum and the last played one decides. A -1 on either side wins the
// minimum and means no scroll, while 0 is raised to row 1.
int CollectionsTabManager::FocusRow(int lastPlayed, int firstIncomplete, int records) {
    const int focus = std::min(lastPlayed, firstIncomplete);
    if (focus == -1 || records <= 0) return -1;
    return std::clamp(focus, 1, records);
}

void CollectionsTabManager::Init(std::function<void()> noEnoughCoins,
                                 std::function<void(const std::string&, int, engine::Vec2)> onPieceCrafted) {
    // These two pointers are kept for later clicks; a click before Init finds no materials manager
    // and does nothing. The progress manager is looked up anew on each use instead.
    craftingMaterialsManager = CraftingMaterialsManager::Instance();
    collectionsDataManager = CollectionsDataManager::Instance();
    noEnoughCoinsCallback = std::move(noEnoughCoins);
    onPieceCraftedCallback = std::move(onPieceCrafted);
    const CollectionsProgressManager* progress = CollectionsProgressManager::Instance();
    const CollectionsSpritesManager* sprites = CollectionsSpritesManager::Instance();
    engine::Weak<CollectionsTabManager> self(this);
    const int count = collectionsDataManager ? collectionsDataManager->GetCollectionsCount() : 0;
    // Cleared first so that a repeated Init does not double the records. This also ends the life
    // of pointers RecordOf returned earlier.
    panelData.clear();
    // The max keeps a negative count from turning into a huge unsigned size.
    panelData.reserve(static_cast<std::size_t>(std::max(0, count)));
    for (int n = 1; n <= count; ++n) {
        CollectionPanelData record;
        record.collectionId = "collection_" + std::to_string(n);
        record.collectionName = collectionsDataManager->GetCollectionName(record.collectionId).value_or("");
        if (progress) record.collectedPieces = progress->GetCraftedPiecesByCollection(record.collectionId);
        if (sprites) record.collectionSprite = sprites->GetCollectionCardSprite(record.collectionId);
        record.unlockedCollection = collectionsDataManager->IsCollectionUnlocked(record.collectionId);
        // The record carries this callback into the view, so it holds the tab weakly and a tap
        // after the tab is gone does nothing.
        record.buttonCallback = [self](const std::string& id, int piece, RecyclableCollectionCraftingPanelScript* row) {
            if (CollectionsTabManager* tab = self.get()) tab->OnCraftButtonClicked(id, piece, row);
        };
        if (craftingMaterialsManager)
            record.requiredPieceMaterials =
                craftingMaterialsManager->GetRequiredMaterialsForCollection(record.collectionId);
        if (const CraftingReward* reward = collectionsDataManager->GetCollectionCraftReward(record.collectionId))
            record.collectionReward = *reward;
        LogMissingRequirements(record);
        panelData.push_back(std::move(record));
    }
    // Without a view the records and callbacks are still set up; only the list and the scroll are
    // left out.
    if (!recyclableView) return;
    recyclableView->Init(panelData);
    GameplayParamsManager* params = GameplayParamsManager::Instance();
    const int lastPlayed = params ? params->LastPlayedCollectionIndex() : -1;
    const int firstIncomplete = progress ? progress->GetFirstIncompleteCollectionIndex() : -1;
    const int focus = FocusRow(lastPlayed, firstIncomplete, GetItemCount());
    if (focus != -1) recyclableView->ScrollToPanel(focus);
}

// The pointer leads into panelData and lasts only until the vector is rebuilt.
CollectionPanelData* CollectionsTabManager::RecordOf(const std::string& collectionId) {
    auto it = std::find_if(panelData.begin(), panelData.end(),
                           [&](const CollectionPanelData& d) { return d.collectionId == collectionId; });
    return it == panelData.end() ? nullptr : &*it;
}

// `index` counts from 0, unlike the rows of FocusRow, which count from 1. One out of range leaves
// the cell as it was.
void CollectionsTabManager::SetCell(RecyclableCollectionCraftingPanelScript& cell, int index) {
    if (index < 0 || index >= GetItemCount()) return;
    cell.ConfigureCell(panelData[static_cast<std::size_t>(index)], index);
}

void CollectionsTabManager::UpdateUnlockedCollections() {
    if (recyclableView) recyclableView->UpdateUnlockedCollections();
}

void CollectionsTabManager::OnCraftButtonClicked(const std::string& collectionId, int craftedPiece,
                                                 RecyclableCollectionCraftingPanelScript* panelScript) {
    CraftingMaterialsManager* materials = craftingMaterialsManager;
    CollectionsProgressManager* progress = CollectionsProgressManager::Instance();
    CollectionPanelData* record = RecordOf(collectionId);
    // The conditions that can refuse a craft all stand before ConsumeMaterialsFromPiece, so a
    // refused tap changes nothing. craftPending catches a second tap made before AfterCraft has
    // run.
    if (!materials || !progress || !record || !record->unlockedCollection || record->craftPending) return;
    // A piece pays once: one already stored spends nothing.
    const std::vector<int> stored = progress->GetCraftedPiecesByCollection(collectionId);
    if (std::find(stored.begin(), stored.end(), craftedPiece) != stored.end()) return;
    if (!materials->HasEnoughMaterialsForPiece(collectionId, craftedPiece)) return;
    materials->ConsumeMaterialsFromPiece(collectionId, craftedPiece);
    if (const CraftingReward* reward =
            collectionsDataManager ? collectionsDataManager->GetPieceCraftReward(collectionId, craftedPiece) : nullptr)
        if (CurrenciesManager* wallet = CurrenciesManager::Instance()) {
            // The flying icons start at the row's reward; without a row they get the zero
            // position.
            const engine::Vec2 origin = panelScript ? panelScript->GetPieceRewardScreenPosition() : engine::Vec2{};
            if (reward->type == "coins") wallet->AddCoins(reward->amount, REWARD_FLYING_ICONS, origin);
            else if (reward->type == "tickets") wallet->AddTickets(reward->amount, REWARD_FLYING_ICONS, origin);
            else if (reward->type == "gems") wallet->AddGems(reward->amount, REWARD_FLYING_ICONS, origin);
        }
    // Runs before SetPieceCrafted, so a listener that reads the progress here does not find the
    // new piece yet.
    if (onPieceCraftedCallback)
        onPieceCraftedCallback(collectionId, craftedPiece,
                               panelScript ? panelScript->GetPieceScreenPosition(craftedPiece) : engine::Vec2{});
    if (panelScript) panelScript->AnimateCrafting();
    // Records and queues the piece but leaves saving to its caller, which is why the store is
    // saved right after.
    progress->SetPieceCrafted(collectionId, craftedPiece);
    if (MasterDataSaver* store = MasterDataSaver::Instance()) store->saveDataToStoredSettings();
    // The record follows at once; the row at the refresh, if it still shows the collection.
    record = RecordOf(collectionId);
    // The record was looked up again because the calls above run outside code: an Init among them
    // would have rebuilt panelData and left the earlier pointer dangling.
    record->collectedPieces = progress->GetCraftedPiecesByCollection(collectionId);
    record->craftPending = true;
    if (panelScript) panelScript->SetCraftAvailable(false);
    // Asked only after the piece is stored, so that the collection's last piece counts.
    if (progress->IsCollectionCompleted(collectionId)) materials->SetCollectionCompleted(collectionId);
    engine::Weak<CollectionsTabManager> self(this);
    // The row may be destroyed during the delay, so the refresh gets a weak reference to it.
    engine::Weak<RecyclableCollectionCraftingPanelScript> row(panelScript);
    auto refresh = engine::Engine::Current().sequencer().DelayedCall(CRAFT_REFRESH_SECONDS, [self, collectionId, row] {
        if (CollectionsTabManager* tab = self.get()) tab->AfterCraft(collectionId, row);
    });
    // The owner ends the delayed call with it: the popup when one is set, otherwise this tab.
    refresh->SetOwner(sequenceOwner ? sequenceOwner : this);
}

void CollectionsTabManager::AfterCraft(const std::string& collectionId,
                                       const engine::Weak<RecyclableCollectionCraftingPanelScript>& row) {
    if (HapticFeedbackManager* haptics = HapticFeedbackManager::Instance()) haptics->PieceCraftFeedback();
    CollectionPanelData* record = RecordOf(collectionId);
    // Cleared whether or not the row is still there, otherwise the collection would refuse further
    // crafts.
    if (record) record->craftPending = false;
    const CollectionsProgressManager* progress = CollectionsProgressManager::Instance();
    RecyclableCollectionCraftingPanelScript* panel = row.get();
    // A living row may have been bound to another collection meanwhile. If the craft was in
    // collection_2 and the row now shows collection_5, the row is left alone.
    const bool shown = panel && panel->GetPanelCollectionId() == collectionId;
    // A record no row shows picks its next piece when it is bound again.
    if (record && !shown) record->selectedPieceIndex = -1;
    if (shown && progress) {
        panel->UpdatePiecesCraftedList(progress->GetCraftedPiecesByCollection(collectionId));
        if (progress->IsCollectionCompleted(collectionId)) {
            panel->SetCraftingCompleted();
            // A finished row stops listening before the update at the end of this method goes out
            // to the panels.
            if (craftingMaterialsManager) craftingMaterialsManager->RemovePanelListener(panel);
            panel->AnimateCollectionCompleted();
        } else {
            // The order matters: the crafted list is brought up to date first, then the next piece
            // is chosen, and GetNextPieceIndex names the piece whose materials are shown.
            panel->SelectNextPiece();
            panel->SetRequiredMaterialsAmount(
                craftingMaterialsManager
                    ? craftingMaterialsManager->GetRequiredMaterialsForPiece(collectionId, panel->GetNextPieceIndex())
                    : std::nullopt);
        }
    }
    // Runs even when the row is gone, since the other panels also have to see the amounts left
    // after the craft.
    if (craftingMaterialsManager) craftingMaterialsManager->UpdateAvailableMaterialsInPanels();
}
