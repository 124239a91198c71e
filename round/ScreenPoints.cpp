/*
 * Converts between canvas points and anchored positions by measuring how far an object's centre
 * has to move.
 */
#include "round/ScreenPoints.h"
#include "platform/frame.h"

engine::Vec2 ScreenPoints::WorldPosition(const engine::ScreenObject& object) {
    // Without a current engine the anchored position stands in.
    engine::Engine* e = engine::Engine::TryCurrent();
    return e ? e->WorldRect(object).Center() : object.rect.anchoredPosition;
}

engine::Vec2 ScreenPoints::AnchoredPositionFor(const engine::ScreenObject& object, engine::Vec2 worldPoint) {
    engine::Vec2 scale{1, 1};
    // The object's own scale is left out because its anchoredPosition is in parent units: under a
    // parent scaled 0.5, moving 100 on the canvas takes 200.
    for (const engine::ScreenObject* o = object.parent(); o; o = o->parent()) scale = scale * o->rect.localScale;
    engine::Vec2 delta = worldPoint - WorldPosition(object);
    engine::Vec2 local{scale.x != 0 ? delta.x / scale.x : 0, scale.y != 0 ? delta.y / scale.y : 0};
    return object.rect.anchoredPosition + local;
}

void ScreenPoints::SetWorldPosition(engine::ScreenObject& object, engine::Vec2 worldPoint) {
    object.rect.anchoredPosition = AnchoredPositionFor(object, worldPoint);
}
