// The avatar catalogue of every screen: an avatar's place in the list is the `avatarIndex` stored in the
// player record. Survives every change of screen.
#pragma once

#include <string>
#include <vector>

#include "core/BaseManager.h"
#include "platform/types.h"

class PlayerAvatarSpritesManager : public BaseManager<PlayerAvatarSpritesManager> {
  public:
    struct AvatarSprite {
        std::string profileSprite;  // the round profile picture
        std::string markerSprite;   // the player's marker on the map
        engine::Color avatarColor;  // the frame and button colour
    };

    std::vector<AvatarSprite> avatarSprites;

    // The entry at the index, or entry 0 for an index outside the catalogue.
    const AvatarSprite& GetAvatarSprite(int avatarIndex) const;
    // Uniform over the catalogue; 0 when it is empty.
    int GetRandomAvatarSpriteIndex() const;

    // The catalogue the game ships with.
    static std::vector<AvatarSprite> DefaultCatalogue();
};
