/*
 * Keeps a canvas's earlier sorting state on a stack. A saved entry does not record its canvas, so
 * one stack should serve one canvas, with a Lower for each Raise.
 */
#include "core/widgets/SortingOverrideStack.h"

#include "platform/ui.h"

void SortingOverrideStack::Raise(engine::Canvas& canvas, int sortingOrder) {
    // Saved before the canvas is changed, or Lower would put back the raised state.
    saved_.push_back({canvas.overrideSorting, canvas.sortingOrder});
    canvas.overrideSorting = true;
    if (sortingOrder != -1) canvas.sortingOrder = sortingOrder;
}

void SortingOverrideStack::Lower(engine::Canvas& canvas) {
    if (saved_.empty()) return;
    const Saved last = saved_.back();
    saved_.pop_back();
    canvas.overrideSorting = last.overrideSorting;
    canvas.sortingOrder = last.sortingOrder;
}

void SortingOverrideStack::Set(engine::Canvas* canvas, bool active, int sortingOrder) {
    if (!canvas) return;
    if (active) Raise(*canvas, sortingOrder);
    else Lower(*canvas);
}
