// The map marker's avatar pictures, from the lobby's avatar catalogue.
#pragma once

#include <string>

#include "collections/PlayerMarkerScript.h"

class LobbyMapAvatars : public MapAvatarSprites {
  public:
    std::string GetMarkerSprite(int avatarIndex) const override;
};
