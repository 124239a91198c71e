/*
 * Lifts one control above an overlay, or puts it back, by adding or removing three components on
 * it.
 */
#include "collections/TutorialTapMode.h"

#include "platform/ui.h"

namespace TutorialTapMode {

void Set(engine::ScreenObject& target, bool active) {
    auto* canvas = target.GetComponent<engine::Canvas>();
    auto* receiver = target.GetComponent<engine::TouchReceiver>();
    auto* group = target.GetComponent<engine::CanvasGroup>();
    if (active) {
        if (!canvas) canvas = target.AddComponent<engine::Canvas>();
        canvas->overrideSorting = true;
        canvas->sortingOrder = SORTING_ORDER;
        if (!receiver) target.AddComponent<engine::TouchReceiver>();
        if (!group) group = target.AddComponent<engine::CanvasGroup>();
        group->ignoreParentGroups = true;
        return;
    }
    // Off removes whichever of the three it finds, no matter who added them, so use it on controls
    // that have none of their own.
    if (group) group->DestroyComponent();
    if (receiver) receiver->DestroyComponent();
    if (canvas) canvas->DestroyComponent();
}

}  // namespace TutorialTapMode
