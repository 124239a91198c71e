// One collection card of the selector: picture, name, lock badge and crafted pieces, with the slides and
// fades of a transition.
#pragma once

#include <string>

#include "platform/object.h"

namespace engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

class CollectionCardScript : public engine::Behaviour {
  public:
    engine::ScreenObject* lockedIcon = nullptr;
    engine::Image* cardImage = nullptr;
    engine::Text* nameText = nullptr;
    engine::Text* craftedPiecesText = nullptr;
    // Taken from the card's object by Init.
    engine::ScreenObject* cardTransform = nullptr;
    engine::CanvasGroup* canvasGroup = nullptr;

    void Init();
    // Empty leaves the card's own picture.
    void SetCardSprite(const std::string& nextCardSprite);
    void SetCardData(bool unlockedCollection, const std::string& collectionName, int collectionCraftedPieces);
    void UpdateCraftedPieces(int collectionCraftedPieces);
    void EnterFromRight(float distance, float duration);
    void EnterFromLeft(float distance, float duration);
    void ExitToLeft(float distance, float duration);
    void ExitToRight(float distance, float duration);
    void FadeIn(float duration);
    void FadeOut(float duration);
    void ResetSecondaryCard();

  private:
    void Slide(float from, float to, float duration);
    void Fade(float from, float to, float duration);
};
