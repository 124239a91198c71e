// The selector's card of the selected collection with its play button. A step to another collection
// slides the new card in while the old one slides out the other way.
#pragma once

#include <string>

#include "platform/object.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class CollectionCardScript;

class CollectionCardPanelScript : public engine::Behaviour {
  public:
    CollectionCardScript* mainCardScript = nullptr;
    // Plays the outgoing card during a transition.
    CollectionCardScript* secondaryCardScript = nullptr;
    float moveDuration = 0.35f;
    float fadeDuration = 0.3f;
    float moveDistance = 800;
    bool isAnimating = false;
    engine::Button* playButton = nullptr;
    engine::Text* playButtonText = nullptr;
    std::string selectedCollectionId;
    std::string lockedCollectionText = "Locked";

    void Init(const std::string& collectionId);
    void OnPieceCrafted(const std::string& collectionId);
    void OnLevelUp();
    void ShowNext(const std::string& collectionId);
    void ShowPrevious(const std::string& collectionId);
    bool IsAnimating() const { return isAnimating; }

  private:
    struct CardData {
        std::string name;
        bool unlocked = false;
        int craftedPieces = 0;
    };
    static CardData DataOf(const std::string& collectionId);
    void ApplyPlayButtonRule(bool unlocked);
    void Show(const std::string& collectionId, bool fromRight);
};
