/*
 * Fills one slot's pictures and texts and switches its two tutorial modes. Widgets that are not
 * wired are skipped. Both modes lift the slot in the same way, and focus mode also changes whether
 * it blocks raycasts.
 */
#include "round/PowerUpPanelScript.h"

#include "platform/ui.h"
#include "round/TutorialLift.h"

void PowerUpPanelScript::Init(const std::string& powerUpSprite, const std::string& backgroundSprite,
                              const std::string& powerUpName, const std::string& rarity) {
    if (coinsHud) coinsHud->SetActive(false);
    if (backgroundImage) backgroundImage->sprite = backgroundSprite;
    if (iconImage) iconImage->sprite = powerUpSprite;
    if (nameText) nameText->text = powerUpName;
    if (rarityText) rarityText->text = rarity;
}

void PowerUpPanelScript::SetNotificationIconActive(bool active) {
    if (notificationIcon) notificationIcon->SetActive(active);
}

void PowerUpPanelScript::SetTutorialTapModeActive(bool active) { TutorialLift::Set(&object(), active, 12); }

void PowerUpPanelScript::SetTutorialFocusModeActive(bool active) {
    TutorialLift::Set(&object(), active, 12);
    // Focus only: the slot is shown above the overlay but does not take taps.
    if (auto* group = object().GetComponent<engine::CanvasGroup>()) {
        // Leaving focus mode sets the flag to true, whatever it was before.
        group->blocksRaycasts = !active;
    } else if (active) {
        // A group is added only on entry; leaving without one has nothing to undo.
        object().AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
    }
}
