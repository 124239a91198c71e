/*
 * Places the hand's root on the target and turns and shifts its inner panel.
 */
#include "lobby/TutorialHandScript.h"

#include "lobby/TutorialScreenManager.h"

void TutorialHandScript::Init(engine::Vec2 screenPosition, float marginX, float marginY, float scale, int rotation) {
    TutorialScreenManager::PlaceAt(object(), screenPosition);
    if (panelTransform) {
        panelTransform->rect.rotation = static_cast<float>(rotation);
        panelTransform->rect.anchoredPosition = {marginX, marginY};
    }
    // Scales the root, so the panel's margin shrinks or grows with it.
    object().rect.localScale = {scale, scale};
}
