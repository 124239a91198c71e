/*
 * Places a spotlight and reports where its lit hole ends up, which the overlay's dim layer leaves
 * clear.
 */
#include "lobby/TutorialSpotlightScript.h"

#include "lobby/TutorialScreenManager.h"
#include "platform/frame.h"

void TutorialSpotlightScript::Init(engine::Vec2 screenPosition, float marginX, float marginY, float scale,
                                   float maskWidth) {
    TutorialScreenManager::PlaceAt(object(), screenPosition);
    if (!panelTransform) return;
    panelTransform->rect.anchoredPosition = {marginX, marginY};
    if (engine::ScreenObject* mask = panelTransform->child(0)) mask->rect.sizeDelta = {maskWidth, MASK_HEIGHT};
    // Only the panel is scaled, so the margin set above keeps its full size.
    panelTransform->rect.localScale = {scale, scale};
}

engine::Rect TutorialSpotlightScript::HoleRect() const {
    engine::ScreenObject* mask = panelTransform ? panelTransform->child(0) : nullptr;
    engine::ScreenObject* hole = mask ? mask->child(0) : nullptr;
    // Without a mask or hole, the root's own rectangle stands in.
    return engine::Engine::Current().WorldRect(hole ? *hole : object());
}
