/*
 * Fills one carousel card, animates its selection border and reports taps. Init stores the index
 * that a tap later hands to the callback, which is how the receiver knows the card. Border changes
 * run as short tweens, and a new change first removes those of the previous one.
 */
#include "round/PowerUpSelectorCardScript.h"

#include "platform/frame.h"
#include "platform/sequencer.h"
#include "platform/ui.h"
#include "round/TutorialLift.h"

void PowerUpSelectorCardScript::Awake() {
    rectTransform = &object();
    canvasGroup = object().GetComponent<engine::CanvasGroup>();
}

void PowerUpSelectorCardScript::Init(int index, PowerUpType id, const std::string& powerUpName,
                                     const std::string& powerUpIconSprite, const std::string& powerUpShadowSprite,
                                     bool equipped, bool unlocked, engine::Color rarityColor, bool newUnlocked) {
    // Covers Init running before Awake, so the cached pointers are looked up either way.
    if (!rectTransform) Awake();
    panelIndex = index;
    powerUpId = id;
    if (powerUpNameText) powerUpNameText->text = powerUpName;
    if (powerUpIconImage) powerUpIconImage->sprite = powerUpIconSprite;
    if (powerUpShadowImage) {
        powerUpShadowImage->sprite = powerUpShadowSprite;
        powerUpShadowImage->object().SetActive(false);
    }
    if (powerUpRarityColorImage) powerUpRarityColorImage->color = rarityColor;
    // For a locked card nothing here runs: the lock objects and both banners keep the state they
    // already had, and equipped and newUnlocked have no effect.
    if (unlocked) {
        if (lockImage) lockImage->SetActive(false);
        if (lockedCollectionPanel) lockedCollectionPanel->SetActive(false);
        if (lockedCollectionLayer) lockedCollectionLayer->SetActive(false);
        if (equippedBanner) equippedBanner->SetActive(equipped);
        if (newBanner) newBanner->SetActive(newUnlocked);
    }
}

void PowerUpSelectorCardScript::SetFocused(bool focused) {
    if (!selectedBorderImage) return;
    auto& sequencer = engine::Engine::Current().sequencer();
    engine::ScreenObject* border = &selectedBorderImage->object();
    // The scale tween runs on the object and the fade on the image, so both are cleared; a
    // leftover one would work against the new change.
    sequencer.KillTweensOf(border);
    sequencer.KillTweensOf(selectedBorderImage);
    auto s = sequencer.CreateSequence();
    s->SetOwner(this);
    if (focused) {
        border->SetActive(true);
        // Fixed start values make the border grow from half size and full transparency, wherever
        // an interrupted tween left it.
        border->rect.localScale = {0.5f, 0.5f};
        selectedBorderImage->SetAlpha(0);
        s->Append(engine::tween::Scale(border, 1.0f, 0.15f)).Join(engine::tween::Fade(selectedBorderImage, 1, 0.15f));
    } else {
        s->Append(engine::tween::Scale(border, 0.5f, 0.15f)).Join(engine::tween::Fade(selectedBorderImage, 0, 0.15f));
        // Appended after the joined pair, so the border is hidden only once the shrink and fade
        // have ended.
        s->AppendCallback([border] { border->SetActive(false); });
    }
}

void PowerUpSelectorCardScript::OnCardClicked() {
    if (cardClickedCallback) cardClickedCallback(panelIndex);
}

void PowerUpSelectorCardScript::SetTutorialTapModeActive(bool active) { TutorialLift::Set(&object(), active, 12); }
