// The crafted piece's flight: the piece pops up over a backdrop, tilts, then flies to its place in the
// row and fades; the object removes itself at the end (about 1.4 s).
#pragma once

#include <functional>
#include <string>

#include "platform/object.h"
#include "platform/types.h"

namespace engine {
class CanvasGroup;
class Image;
}  // namespace engine

class CraftedPieceAnimationScript : public engine::Behaviour {
  public:
    static constexpr float END_SCALE = 0.585f;
    static constexpr float TILT_DEGREES = -8;

    engine::Image* backgroundImage = nullptr;
    // Nine children, child k - 1 for piece k, each with an image at "mask/poster".
    engine::ScreenObject* piecesParent = nullptr;
    engine::CanvasGroup* piecesCanvasGroup = nullptr;
    engine::ScreenObject* particles = nullptr;

    void ShowPiece(const std::string& collectionId, int pieceIndex, engine::Vec2 targetPieceScreenPos,
                   std::function<void()> animationFinishedCallback);
};
