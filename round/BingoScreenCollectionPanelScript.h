// The bingo screen's panel of the round's collection: its marker picture and name.
#pragma once

#include <string>

#include "platform/object.h"
#include "platform/ui.h"

class BingoScreenCollectionPanelScript : public engine::Behaviour {
  public:
    engine::Image* collectionMarkerImage = nullptr;
    engine::Text* collectionNameText = nullptr;

    void Init(const std::string& collectionName, const std::string& collectionSprite) {
        if (collectionMarkerImage) collectionMarkerImage->sprite = collectionSprite;
        if (collectionNameText) collectionNameText->text = collectionName;
    }
};
