// One spotlight of a tutorial overlay: a lit hole around the control being explained, framed so that it
// reads as pointed at. The hole is a fixed share of the mask the layout sizes.
#pragma once

#include "platform/object.h"
#include "platform/types.h"

class TutorialSpotlightScript : public engine::Behaviour {
  public:
    static constexpr float MASK_HEIGHT = 1024;
    // Of the mask's width and height: the part that is lit.
    static constexpr float HOLE_SHARE = 0.45f;

    // The inner panel; its first child is the mask.
    engine::ScreenObject* panelTransform = nullptr;

    void Init(engine::Vec2 screenPosition, float marginX, float marginY, float scale, float maskWidth);
    // The lit part on the canvas.
    engine::Rect HoleRect() const;
};
