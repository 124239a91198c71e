// Reply of "player_avatar_update".
#pragma once

#include <string>

#include "platform/json_fwd.h"

struct PlayerAvatar {
    // Addresses of the avatar picture and its thumbnail.
    struct Avatar {
        std::string origin;
        std::string thumb;
    };

    Avatar playerAvatar;
    int playetAvatarId = 0;  // the backend's spelling
    std::string modified;
};
BINGO_JSON_DECLARE(PlayerAvatar::Avatar)
BINGO_JSON_DECLARE(PlayerAvatar)

struct PlayerAvatarUpdateData {
    int status = 0;
    std::string message;
    PlayerAvatar info;
};
BINGO_JSON_DECLARE(PlayerAvatarUpdateData)
