// Where the reference canvas sits in the window: scaled to fit the output with letterboxing. Canvas units
// have their origin at the bottom left with y up; output pixels have theirs at the top left with y down.
#pragma once

#include <algorithm>

#include "platform/frame.h"

namespace engine {

struct CanvasViewport {
    int outputWidth = 0;
    int outputHeight = 0;
    float scale = 1;    // output pixels per canvas unit
    float offsetX = 0;  // output pixel of the canvas's left edge
    float offsetY = 0;  // output pixel of the canvas's top edge

    static CanvasViewport Fit(int width, int height) {
        const Vec2 canvas = Engine::kReferenceResolution;
        CanvasViewport v;
        v.outputWidth = width;
        v.outputHeight = height;
        v.scale = std::max(0.0001f, std::min(width / canvas.x, height / canvas.y));
        v.offsetX = (width - canvas.x * v.scale) * 0.5f;
        v.offsetY = (height - canvas.y * v.scale) * 0.5f;
        return v;
    }

    Vec2 ToPixels(Vec2 canvasPoint) const {
        return {offsetX + canvasPoint.x * scale, offsetY + (Engine::kReferenceResolution.y - canvasPoint.y) * scale};
    }
    Vec2 ToCanvas(float pixelX, float pixelY) const {
        return {(pixelX - offsetX) / scale, Engine::kReferenceResolution.y - (pixelY - offsetY) / scale};
    }
};

}  // namespace engine
