// World positions of screen objects, as the effects and card flights use them: where an object's
// centre is on the canvas, and how to put it (or a child's tween target) on a given point.
#pragma once

#include "platform/object.h"

class ScreenPoints {
  public:
    static engine::Vec2 WorldPosition(const engine::ScreenObject& object);
    // The anchored position that puts the object's centre on the world point.
    static engine::Vec2 AnchoredPositionFor(const engine::ScreenObject& object, engine::Vec2 worldPoint);
    static void SetWorldPosition(engine::ScreenObject& object, engine::Vec2 worldPoint);
};
