/*
 * Fills one collection card and moves it with tweens. The enter, exit and fade calls only choose
 * start and end values for Slide and Fade, which stop the running tween of their target, set the
 * start value and play a new one. Position and alpha belong to separate targets, so a slide and a
 * fade can run side by side. Both helpers call Init themselves while their pointer is still unset.
 */
#include "collections/CollectionCardScript.h"

#include <cctype>

#include "collections/RewardWidgets.h"
#include "platform/frame.h"
#include "platform/sequencer.h"
#include "platform/ui.h"

void CollectionCardScript::Init() {
    cardTransform = &object();
    canvasGroup = object().GetComponent<engine::CanvasGroup>();
    if (!canvasGroup) canvasGroup = object().AddComponent<engine::CanvasGroup>();
}

void CollectionCardScript::SetCardSprite(const std::string& nextCardSprite) {
    if (cardImage && !nextCardSprite.empty()) cardImage->sprite = nextCardSprite;
}

void CollectionCardScript::SetCardData(bool unlockedCollection, const std::string& collectionName,
                                       int collectionCraftedPieces) {
    if (lockedIcon) lockedIcon->SetActive(!unlockedCollection);
    if (nameText) {
        std::string upper = collectionName;
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // Escaped after the capitals are made, so whatever the escape inserts keeps its case.
        nameText->text = reward_widgets::EscapeRichText(upper);
    }
    UpdateCraftedPieces(collectionCraftedPieces);
}

void CollectionCardScript::UpdateCraftedPieces(int collectionCraftedPieces) {
    if (craftedPiecesText) craftedPiecesText->text = std::to_string(collectionCraftedPieces) + "/9";
}

void CollectionCardScript::Slide(float from, float to, float duration) {
    if (!cardTransform) Init();
    cardTransform->SetActive(true);
    engine::Sequencer& sequencer = engine::Engine::Current().sequencer();
    // An older slide would go on writing the position, so it is stopped before the start is set.
    sequencer.KillTweensOf(cardTransform);
    cardTransform->rect.anchoredPosition = {from, 0};
    sequencer.Play(engine::tween::MoveX(cardTransform, to, duration))->SetOwner(this);
}

void CollectionCardScript::Fade(float from, float to, float duration) {
    if (!canvasGroup) Init();
    engine::Sequencer& sequencer = engine::Engine::Current().sequencer();
    sequencer.KillTweensOf(canvasGroup);
    canvasGroup->alpha = from;
    sequencer.Play(engine::tween::Fade(canvasGroup, to, duration))->SetOwner(this);
}

// With a distance of 800 the new card runs from 800 to 0 while ExitToLeft takes the old one from 0
// to -800.
void CollectionCardScript::EnterFromRight(float distance, float duration) { Slide(distance, 0, duration); }
void CollectionCardScript::EnterFromLeft(float distance, float duration) { Slide(-distance, 0, duration); }
void CollectionCardScript::ExitToLeft(float distance, float duration) { Slide(0, -distance, duration); }
void CollectionCardScript::ExitToRight(float distance, float duration) { Slide(0, distance, duration); }
void CollectionCardScript::FadeIn(float duration) { Fade(0, 1, duration); }
void CollectionCardScript::FadeOut(float duration) { Fade(1, 0, duration); }

// Stops the slide first, or it would move the card off 0 again. Alpha is left alone; the next
// Slide turns the object back on.
void CollectionCardScript::ResetSecondaryCard() {
    if (!cardTransform) Init();
    engine::Engine::Current().sequencer().KillTweensOf(cardTransform);
    cardTransform->rect.anchoredPosition = {0, 0};
    cardTransform->SetActive(false);
}
