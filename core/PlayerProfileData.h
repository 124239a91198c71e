// Replies of "player_profile_fetch", "player_profile_restore" and "player_name_update".
#pragma once

#include <string>

#include "platform/json_fwd.h"

struct PlayerProfile {
    std::string newPlayerProfileID;  // the player id to use from now on
    std::string playerProfileID;     // the id the backend found for the device
    std::string playerName;
    int playerAvatarId = 0;
    std::string devIdentifier;
    std::string installDate;
    std::string modified;
};
BINGO_JSON_DECLARE(PlayerProfile)

struct PlayerProfileData {
    int status = 0;
    std::string message;
    PlayerProfile info;
};
BINGO_JSON_DECLARE(PlayerProfileData)

struct PlayerNameUpdateData {
    int status = 0;
    std::string message;
    PlayerProfile info;
};
BINGO_JSON_DECLARE(PlayerNameUpdateData)
