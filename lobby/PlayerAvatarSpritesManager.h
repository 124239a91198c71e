// The avatar pictures. Survives a client reload.
#pragma once

#include "core/BaseManager.h"
#include "platform/random.h"

class PlayerAvatarSpritesManager : public BaseManager<PlayerAvatarSpritesManager> {
public:
    // Number of avatar pictures configured on the manager.
    int avatarSpritesCount = 0;

    // Uniform over the configured pictures; 0 when none are configured.
    int GetRandomAvatarSpriteIndex() const {
        return avatarSpritesCount > 0 ? engine::Random::Range(0, avatarSpritesCount) : 0;
    }
};
