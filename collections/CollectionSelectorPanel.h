// A collection selector: the card of the selected collection with left and right arrows that step
// through the collections (wrapping around) and set the collection of the next round.
#pragma once

#include <string>

#include "platform/object.h"

namespace engine {
class AudioSource;
}

class CollectionCardPanelScript;

class CollectionSelectorPanel : public engine::Behaviour {
  public:
    CollectionCardPanelScript* cardPanelScript = nullptr;
    // The selected collection's number, 1 to collectionsAmount; 0 with no collections.
    int selectedCollectionCard = 1;
    int collectionsAmount = 0;
    std::string cardSlideSfx;
    engine::AudioSource* audioSource = nullptr;

    void Init(int amount);
    void OnLevelUp();
    void OnCollectionPieceCrafted(const std::string& collectionId);
    void OnLeftArrowClicked();
    void OnRightArrowClicked();

    void Start() override;

  private:
    bool Step(int delta);
    static std::string IdOf(int number) { return "collection_" + std::to_string(number); }
};
