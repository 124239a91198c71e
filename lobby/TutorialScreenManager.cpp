/*
 * Runs the overlay of a tutorial step: Show brings it to the front, registers it as an open popup
 * and draws the dim layer. The dim layer is a set of plain rectangles computed from the holes of
 * the live spotlights, so RefreshDimLayer has to run again whenever a spotlight is added, moved or
 * removed. PlaceAt is shared with the hand and spotlight scripts.
 */
#include "lobby/TutorialScreenManager.h"

#include <algorithm>
#include <vector>

#include "core/PopupRegistry.h"
#include "lobby/TutorialSpotlightScript.h"
#include "platform/frame.h"
#include "platform/ui.h"

void TutorialScreenManager::Show() {
    object().SetActive(true);
    object().SetAsLastSibling();
    // The exit callback holds a weak handle, so it does nothing if the overlay is already gone.
    engine::Weak<TutorialScreenManager> self(this);
    // A closing overlay no longer takes taps: the player's next tap goes where it is aimed.
    SetOnExitCallback([self] {
        TutorialScreenManager* screen = self.get();
        if (!screen) return;
        if (auto* group = screen->object().GetComponent<engine::CanvasGroup>()) group->blocksRaycasts = false;
        // Moved out and cleared before the call, so it runs once even if the callback closes the
        // overlay again or sets a new one.
        if (auto closed = std::move(screen->closedCallback)) {
            screen->closedCallback = nullptr;
            closed();
        }
    });
    PopupRegistry::Shown(*this);
    RefreshDimLayer();
}

void TutorialScreenManager::RemovePiece(engine::ScreenObject* piece) {
    if (!piece) return;
    // Hidden first because destruction waits until the end of the frame; RefreshDimLayer also
    // skips inactive spotlights for this reason.
    piece->SetActive(false);
    piece->Destroy();
}

void TutorialScreenManager::PlaceAt(engine::ScreenObject& piece, engine::Vec2 screenPosition) {
    const engine::ScreenObject* parent = piece.parent();
    const engine::Vec2 origin = parent ? engine::Engine::Current().WorldRect(*parent).min : engine::Vec2{};
    // Anchored to the parent's lower-left corner, so the offset is measured from there: with the
    // parent's corner at (-100, 0), a target at (200, 50) becomes (300, 50).
    piece.rect.anchorMin = piece.rect.anchorMax = {0, 0};
    piece.rect.anchoredPosition = screenPosition - origin;
}

void TutorialScreenManager::RefreshDimLayer() {
    if (!dimParent) return;
    for (const auto& piece : dimParent->children()) RemovePiece(piece.get());
    engine::Engine& engine = engine::Engine::Current();
    const engine::Rect screen = engine.WorldRect(*dimParent);
    std::vector<engine::Rect> holes;
    if (spotlightParent)
        for (const auto& child : spotlightParent->children())
            if (child->activeSelf() && !child->IsDestroyPending())
                if (const auto* spot = child->GetComponent<TutorialSpotlightScript>())
                    holes.push_back(spot->HoleRect());

    // The screen cut along every hole's edges: each cell outside the holes is dimmed, and the cells of a
    // row that touch are drawn as one piece.
    std::vector<float> xs{screen.min.x, screen.max.x}, ys{screen.min.y, screen.max.y};
    // Clamping keeps cuts on the screen; a hole wholly outside collapses onto an edge and adds no
    // cell.
    for (const engine::Rect& h : holes) {
        xs.push_back(std::clamp(h.min.x, screen.min.x, screen.max.x));
        xs.push_back(std::clamp(h.max.x, screen.min.x, screen.max.x));
        ys.push_back(std::clamp(h.min.y, screen.min.y, screen.max.y));
        ys.push_back(std::clamp(h.max.y, screen.min.y, screen.max.y));
    }
    for (auto* v : {&xs, &ys}) {
        // Sorting must come first, since unique drops only neighbouring duplicates.
        std::sort(v->begin(), v->end());
        v->erase(std::unique(v->begin(), v->end()), v->end());
    }
    auto inHole = [&holes](engine::Vec2 p) {
        return std::any_of(holes.begin(), holes.end(), [p](const engine::Rect& h) { return h.Contains(p); });
    };
    int count = 0;
    for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
        std::size_t i = 0;
        while (i + 1 < xs.size()) {
            const float midY = (ys[j] + ys[j + 1]) * 0.5f;
            // No hole edge crosses a cell, so its midpoint decides for all of it. A 1000 by 600
            // screen with a hole at x 400 to 600, y 200 to 400 gives four pieces: full rows below
            // and above, and one on each side.
            if (inHole({(xs[i] + xs[i + 1]) * 0.5f, midY})) {
                ++i;
                continue;
            }
            std::size_t end = i + 1;
            while (end + 1 < xs.size() && !inHole({(xs[end] + xs[end + 1]) * 0.5f, midY})) ++end;
            const engine::Vec2 min{xs[i] - screen.min.x, ys[j] - screen.min.y};
            const engine::Vec2 size{xs[end] - xs[i], ys[j + 1] - ys[j]};
            engine::Image* dim = engine::MakeImage(dimParent, "Dim " + std::to_string(++count), {}, size,
                                                   engine::Color{0.02f, 0.01f, 0.06f, DIM_ALPHA});
            dim->raycastTarget = false;
            auto& r = dim->object().rect;
            r.anchorMin = r.anchorMax = {0, 0};
            r.pivot = {0, 0};
            r.anchoredPosition = min;
            i = end;
        }
    }
}
