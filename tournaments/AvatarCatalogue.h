// The avatar pictures a tournament screen draws: the profile picture of an avatar index. The lobby keeps
// the catalogue; the app installs this window onto it through the services.
#pragma once

#include <string>

#include "platform/services.h"
#include "platform/types.h"

class AvatarCatalogue {
  public:
    virtual ~AvatarCatalogue() = default;
    // The profile picture of the avatar, or of entry 0 for an index outside the catalogue.
    virtual std::string ProfileSprite(int avatarIndex) const = 0;
    // The avatar's frame colour, the same way.
    virtual engine::Color AvatarColor(int /*avatarIndex*/) const { return engine::Color::White(); }
};

// The installed catalogue's profile picture of an avatar; none where no catalogue is installed.
inline std::string AvatarProfileSprite(int avatarIndex) {
    const AvatarCatalogue* catalogue = engine::Services::Get<AvatarCatalogue>();
    return catalogue ? catalogue->ProfileSprite(avatarIndex) : std::string();
}
