/*
 * Raises a widget by giving it a Canvas of its own with an overriding sorting order, and lowers it
 * by destroying that Canvas; a null target is ignored, or reported as not lifted.
 */
#include "round/TutorialLift.h"

#include "platform/ui.h"

void TutorialLift::Set(engine::ScreenObject* target, bool active, int sortingOrder) {
    if (!target) return;
    engine::Canvas* canvas = target->GetComponent<engine::Canvas>();
    if (active) {
        if (!canvas) canvas = target->AddComponent<engine::Canvas>();
        canvas->overrideSorting = true;
        canvas->sortingOrder = sortingOrder;
    } else if (canvas) {
        canvas->DestroyComponent();
    }
}

bool TutorialLift::IsLifted(const engine::ScreenObject* target) {
    const engine::Canvas* canvas = target ? target->GetComponent<engine::Canvas>() : nullptr;
    return canvas && canvas->overrideSorting;
}
