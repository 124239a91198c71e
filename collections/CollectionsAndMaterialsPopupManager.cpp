/*
 * Runs the two-tab crafting popup and reacts to crafted pieces and completed collections. Init
 * wires the callbacks: the collections tab reports each crafted piece to OnPieceCrafted, and
 * CraftingMaterialsManager reports a completed collection to OnCollectionCompleted. Start then
 * sets the first tab and plays the entrance, and OnTabChanged switches tabs from the state of the
 * two toggles. OnDestroy takes back the callback left with CraftingMaterialsManager.
 */
#include "collections/CollectionsAndMaterialsPopupManager.h"

#include "collections/CollectionsTabManager.h"
#include "collections/CraftedPieceAnimationScript.h"
#include "collections/CraftingMaterialsManager.h"
#include "collections/MaterialsTabManager.h"
#include "collections/RecyclableScrollViewPanel.h"
#include "collections/RewardWidgets.h"
#include "platform/audio.h"
#include "platform/frame.h"
#include "platform/sequencer.h"
#include "platform/ui.h"
#include "round/RoundServices.h"

void CollectionsAndMaterialsPopupManager::SetStyle(engine::Text* title, const engine::Color& color,
                                                   const std::string& font) {
    if (!title) return;
    title->color = color;
    title->font = font;
}

void CollectionsAndMaterialsPopupManager::Init(std::function<void()> noEnoughCoinsCallback) {
    // Crafted-piece animations are created under this parent, so they sit beside the popup and not
    // inside it.
    popupCanvasParent = object().parent();
    // The callbacks below are kept by other objects and may be called after the popup is gone.
    // Each holds a weak reference and does nothing once the popup no longer exists.
    engine::Weak<CollectionsAndMaterialsPopupManager> self(this);
    if (collectionsTabManager) {
        // The owner is set before the tab's Init, so it is already in place for whatever Init
        // starts.
        collectionsTabManager->sequenceOwner = this;
        collectionsTabManager->Init(std::move(noEnoughCoinsCallback),
                                    [self](const std::string& id, int piece, engine::Vec2 position) {
                                        if (auto* popup = self.get()) popup->OnPieceCrafted(id, piece, position);
                                    });
    }
    if (materialsTabManager) materialsTabManager->Init();
    if (CraftingMaterialsManager* materials = CraftingMaterialsManager::Instance()) {
        materials->SetCollectionCompletedCallback([self](const std::string& id) {
            if (auto* popup = self.get()) popup->OnCollectionCompleted(id);
        });
        // Remembers that this popup set the callback, so that OnDestroy clears it only in that
        // case.
        completionListener_ = true;
    }
}

void CollectionsAndMaterialsPopupManager::Start() { StartTask(Enter()); }

// Sets the starting state first, then activates the object and waits one frame before the entrance
// animation. The audio source is also found here, so popupAudioSource is not looked up until Start
// has run.
engine::Task CollectionsAndMaterialsPopupManager::Enter() {
    popupAudioSource = object().GetComponent<engine::AudioSource>();
    if (tab1CanvasGroup) {
        // The opening state is written directly, without reading the toggles. It must match the
        // collections branch of OnTabChanged, or the popup would open in a state that a tab switch
        // never gives.
        tab1CanvasGroup->alpha = 1;
        tab1CanvasGroup->interactable = true;
        tab1CanvasGroup->blocksRaycasts = true;
    }
    if (tab1Content) tab1Content->SetActive(true);
    if (tab2Content) tab2Content->SetActive(false);
    SetStyle(collectionsTabText, selectedTabTextColor, selectedTabTextFont);
    SetStyle(materialsTabText, unselectedTabTextColor, unselectedTabTextFont);
    object().SetActive(true);
    co_await engine::NextFrame();
    AnimateEnter();
}

// Reads the toggles instead of taking the tab as an argument. A call while neither toggle is on
// changes nothing.
void CollectionsAndMaterialsPopupManager::OnTabChanged() {
    if (collectionsTabToggle && collectionsTabToggle->isOn()) {
        if (tab1CanvasGroup) {
            tab1CanvasGroup->alpha = 1;
            tab1CanvasGroup->interactable = true;
            tab1CanvasGroup->blocksRaycasts = true;
        }
        if (tab2Content) tab2Content->SetActive(false);
        SetStyle(collectionsTabText, selectedTabTextColor, selectedTabTextFont);
        SetStyle(materialsTabText, unselectedTabTextColor, unselectedTabTextFont);
    } else if (materialsTabToggle && materialsTabToggle->isOn()) {
        if (tab1CanvasGroup) {
            // Zero opacity alone would leave the invisible tab catching clicks meant for the
            // materials tab, so input is switched off with it.
            tab1CanvasGroup->alpha = 0;
            tab1CanvasGroup->interactable = false;
            tab1CanvasGroup->blocksRaycasts = false;
        }
        // The hidden list stays active, so a scroll still in motion is stopped here and does not
        // run on unseen.
        if (collectionsScrollRect) collectionsScrollRect->StopMovement();
        if (tab2Content) tab2Content->SetActive(true);
        SetStyle(materialsTabText, selectedTabTextColor, selectedTabTextFont);
        SetStyle(collectionsTabText, unselectedTabTextColor, unselectedTabTextFont);
    }
}

void CollectionsAndMaterialsPopupManager::OnPieceCrafted(const std::string& collectionId, int pieceIndex,
                                                         engine::Vec2 pieceScreenPosition) {
    reward_widgets::PlaySfx(popupAudioSource, pieceCraftedSfx);
    if (popupCanvasParent && craftedPieceAnimationTemplate) {
        engine::ScreenObject* o =
            popupCanvasParent->Instantiate(craftedPieceAnimationTemplate, "CraftedPieceAnimation");
        if (auto* animation = o->GetComponent<CraftedPieceAnimationScript>()) {
            engine::Weak<CollectionsAndMaterialsPopupManager> self(this);
            // The animation calls this back on its own time, possibly after the popup has closed;
            // the collect sound then simply does not play.
            animation->ShowPiece(collectionId, pieceIndex, pieceScreenPosition, [self] {
                if (auto* popup = self.get())
                    reward_widgets::PlaySfx(popup->popupAudioSource, popup->pieceCollectedSfx);
            });
        }
    }
    // The piece is registered even when there is no template or parent and so no animation: the
    // count does not depend on the visuals.
    RoundServices::Current().RegisterPieceCrafted();
}

void CollectionsAndMaterialsPopupManager::OnCollectionCompleted(const std::string& collectionId) {
    engine::Weak<CollectionsAndMaterialsPopupManager> self(this);
    // Waits COMPLETION_DELAY, 1 s, before announcing the completion. The id is copied into the
    // call because the caller's reference may no longer be valid by then.
    engine::Engine::Current()
        .sequencer()
        .DelayedCall(COMPLETION_DELAY,
                     [self, collectionId] {
                         CollectionsAndMaterialsPopupManager* popup = self.get();
                         if (!popup) return;
                         if (popup->collectionCompletedPopupCallback)
                             popup->collectionCompletedPopupCallback(collectionId);
                         // The rows are refreshed after the completion callback has been called,
                         // and also when no callback is set.
                         if (popup->collectionsTabManager) popup->collectionsTabManager->UpdateUnlockedCollections();
                     })
        ->SetOwner(this);
}

void CollectionsAndMaterialsPopupManager::OnDestroy() {
    PopupAnimator::OnDestroy();
    // The manager is looked up again because it may already be gone when the popup is destroyed.
    if (completionListener_)
        if (CraftingMaterialsManager* materials = CraftingMaterialsManager::Instance())
            materials->SetCollectionCompletedCallback(nullptr);
}
