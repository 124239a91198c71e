// The guided tutorials' overlay: it dims the screen except where its spotlights are, takes every tap that
// no lifted control takes, and carries the spotlights, hands and tooltips of one tutorial step. It is
// shown as its template lays it out and closed with the popup exit, which removes it.
#pragma once

#include <functional>

#include "core/PopupAnimator.h"
#include "platform/object.h"
#include "platform/types.h"

class TutorialScreenManager : public PopupAnimator {
  public:
    // Over the currencies strip (10), under the controls the screens lift above the overlay (12 and 13).
    static constexpr int SORTING_ORDER = 11;
    static constexpr float DIM_ALPHA = 0.72f;

    // The container of the spotlights; hands and tooltips go directly under the overlay, above them.
    engine::ScreenObject* spotlightParent = nullptr;
    // The dim layer's pieces, laid around the spotlights' holes.
    engine::ScreenObject* dimParent = nullptr;
    // Called once when the overlay starts to close, however it is closed.
    std::function<void()> closedCallback;

    // On screen at once, listed with the open popups.
    void Show();
    // Lays the dim layer again around the spotlights now on the overlay.
    void RefreshDimLayer();
    // Removes a piece at once (its object goes at the end of the frame).
    static void RemovePiece(engine::ScreenObject* piece);
    // Places a piece's object at a position on the popup canvas, at depth 0.
    static void PlaceAt(engine::ScreenObject& piece, engine::Vec2 screenPosition);
};
