/*
 * Shows one collection on a main card and uses a secondary card to animate the one being left.
 * Name, lock state and piece count are read from the managers through DataOf and passed to the
 * cards. Init fills both cards, Show swaps the collection with a slide, and the craft and level
 * events refresh the main card in place. The secondary card must hold the current collection
 * between slides, because the next slide sends it out.
 */
#include "collections/CollectionCardPanelScript.h"

#include "collections/CollectionCardScript.h"
#include "collections/CollectionsDataManager.h"
#include "collections/CollectionsProgressManager.h"
#include "platform/frame.h"
#include "platform/sequencer.h"
#include "platform/ui.h"

// Missing managers give an empty name, a locked state and 0 pieces. A locked collection reports 0
// pieces without asking the progress manager.
CollectionCardPanelScript::CardData CollectionCardPanelScript::DataOf(const std::string& collectionId) {
    CardData d;
    const CollectionsDataManager* data = CollectionsDataManager::Instance();
    const CollectionsProgressManager* progress = CollectionsProgressManager::Instance();
    d.name = data ? data->GetCollectionName(collectionId).value_or("") : "";
    d.unlocked = data && data->IsCollectionUnlocked(collectionId);
    d.craftedPieces = d.unlocked && progress ? progress->GetCraftedPiecesCount(collectionId) : 0;
    return d;
}

void CollectionCardPanelScript::ApplyPlayButtonRule(bool unlocked) {
    if (!playButton) return;
    if (!unlocked) {
        playButton->interactable = false;
        // The label is replaced here, so the unlocked branch has to put "Play" back. It does so
        // just when the button was disabled, and leaves the label of an enabled button alone.
        if (playButtonText) playButtonText->text = lockedCollectionText;
    } else if (!playButton->interactable) {
        playButton->interactable = true;
        if (playButtonText) playButtonText->text = "Play";
    }
}

void CollectionCardPanelScript::Init(const std::string& collectionId) {
    if (mainCardScript) mainCardScript->Init();
    if (secondaryCardScript) secondaryCardScript->Init();
    selectedCollectionId = collectionId;
    const CardData d = DataOf(collectionId);
    // Both cards get the same data, so the hidden secondary card is ready to play the outgoing one
    // in the first slide.
    for (CollectionCardScript* card : {mainCardScript, secondaryCardScript}) {
        if (!card) continue;
        card->SetCardSprite("");
        card->SetCardData(d.unlocked, d.name, d.craftedPieces);
    }
    if (secondaryCardScript) secondaryCardScript->object().SetActive(false);
    ApplyPlayButtonRule(d.unlocked);
}

void CollectionCardPanelScript::OnPieceCrafted(const std::string& collectionId) {
    // A piece for another collection needs no redraw, as the count is read afresh when that
    // collection is shown.
    if (collectionId != selectedCollectionId || !mainCardScript) return;
    mainCardScript->UpdateCraftedPieces(DataOf(collectionId).craftedPieces);
}

// Reads the lock state again, since a new level may have unlocked the shown collection. While it
// stays locked the button is left as it is.
void CollectionCardPanelScript::OnLevelUp() {
    const CardData d = DataOf(selectedCollectionId);
    if (mainCardScript) mainCardScript->SetCardData(d.unlocked, d.name, d.craftedPieces);
    if (d.unlocked) ApplyPlayButtonRule(true);
}

void CollectionCardPanelScript::ShowNext(const std::string& collectionId) { Show(collectionId, true); }
void CollectionCardPanelScript::ShowPrevious(const std::string& collectionId) { Show(collectionId, false); }

// Going from A to B, the main card takes B's data and slides in while the secondary card, still
// holding A, slides out the other way. After moveDuration the secondary card is reset and given B,
// ready for the next slide. The selected id changes at once, so craft and level events during the
// slide already apply to B.
void CollectionCardPanelScript::Show(const std::string& collectionId, bool fromRight) {
    selectedCollectionId = collectionId;
    isAnimating = true;
    const CardData d = DataOf(collectionId);
    ApplyPlayButtonRule(d.unlocked);
    engine::Weak<CollectionCardPanelScript> self(this);
    auto s = engine::Engine::Current().sequencer().CreateSequence();
    // The data is captured by value and the panel weakly: the callbacks run later, when the panel
    // may be gone.
    s->AppendCallback([self, d, fromRight] {
        CollectionCardPanelScript* panel = self.get();
        if (!panel) return;
        if (CollectionCardScript* main = panel->mainCardScript) {
            main->SetCardSprite("");
            main->SetCardData(d.unlocked, d.name, d.craftedPieces);
            if (fromRight) main->EnterFromRight(panel->moveDistance, panel->moveDuration);
            else main->EnterFromLeft(panel->moveDistance, panel->moveDuration);
            main->FadeIn(panel->fadeDuration);
        }
        // The secondary card still shows the collection left behind.
        if (CollectionCardScript* outgoing = panel->secondaryCardScript) {
            if (fromRight) outgoing->ExitToLeft(panel->moveDistance, panel->moveDuration);
            else outgoing->ExitToRight(panel->moveDistance, panel->moveDuration);
            outgoing->FadeOut(panel->fadeDuration);
        }
    });
    s->AppendInterval(moveDuration);
    s->AppendCallback([self, d] {
        CollectionCardPanelScript* panel = self.get();
        if (!panel) return;
        if (CollectionCardScript* outgoing = panel->secondaryCardScript) {
            // Loaded only after the exit has had its time; sooner, the outgoing card would change
            // to the new collection while still in view.
            outgoing->SetCardSprite("");
            outgoing->ResetSecondaryCard();
            outgoing->SetCardData(d.unlocked, d.name, d.craftedPieces);
        }
        panel->isAnimating = false;
    });
    s->SetOwner(this);
}
