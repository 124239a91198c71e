/*
 * Keeps the number of the selected collection, shows its card and records its id in
 * GameplayParamsManager. Init has to come before the arrows work, because it sets the count they
 * wrap around and picks the starting card. Both arrows go through Step, which moves the number and
 * stores the id, and then ask the card panel to show the new card from the matching side.
 */
#include "collections/CollectionSelectorPanel.h"

#include <algorithm>

#include "collections/CollectionCardPanelScript.h"
#include "collections/RewardWidgets.h"
#include "platform/audio.h"
#include "round/GameplayParamsManager.h"

void CollectionSelectorPanel::Start() {
    if (!audioSource) audioSource = object().GetComponent<engine::AudioSource>();
}

void CollectionSelectorPanel::Init(int amount) {
    collectionsAmount = std::max(0, amount);
    if (collectionsAmount == 0) {
        // Number 0 stands for no card. Step refuses to move while the count is 0, so no id is
        // built from it.
        selectedCollectionCard = 0;
        return;
    }
    GameplayParamsManager* params = GameplayParamsManager::Instance();
    // Within the collections there are: a stored or unknown number never reaches the record as an id.
    selectedCollectionCard = std::clamp(params ? params->LastPlayedCollectionIndex() : 1, 1, collectionsAmount);
    const std::string id = IdOf(selectedCollectionCard);
    if (cardPanelScript) cardPanelScript->Init(id);
    if (params) params->SelectedCollectionId(id);
}

void CollectionSelectorPanel::OnLevelUp() {
    if (cardPanelScript) cardPanelScript->OnLevelUp();
}

void CollectionSelectorPanel::OnCollectionPieceCrafted(const std::string& collectionId) {
    if (cardPanelScript) cardPanelScript->OnPieceCrafted(collectionId);
}

bool CollectionSelectorPanel::Step(int delta) {
    // A click during the card's animation is dropped, not queued: no sound, no move and no change
    // to the stored id.
    if (collectionsAmount <= 0 || (cardPanelScript && cardPanelScript->IsAnimating())) return false;
    reward_widgets::PlaySfx(audioSource, cardSlideSfx);
    selectedCollectionCard = selectedCollectionCard + delta;
    // With 5 collections, a step right from 5 gives 6 and wraps to 1, and a step left from 1 gives
    // 0 and wraps to 5.
    if (selectedCollectionCard > collectionsAmount) selectedCollectionCard = 1;
    if (selectedCollectionCard < 1) selectedCollectionCard = collectionsAmount;
    if (GameplayParamsManager* params = GameplayParamsManager::Instance())
        params->SelectedCollectionId(IdOf(selectedCollectionCard));
    return true;
}

void CollectionSelectorPanel::OnRightArrowClicked() {
    if (Step(1) && cardPanelScript) cardPanelScript->ShowNext(IdOf(selectedCollectionCard));
}

void CollectionSelectorPanel::OnLeftArrowClicked() {
    if (Step(-1) && cardPanelScript) cardPanelScript->ShowPrevious(IdOf(selectedCollectionCard));
}
