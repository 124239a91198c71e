/*
 * Names the members that the JSON conversion of the profile and name-update replies covers; both
 * carry the same PlayerProfile record.
 */
#include "core/PlayerProfileData.h"

#include "platform/json.h"

BINGO_JSON_DEFINE(PlayerProfile, newPlayerProfileID, playerProfileID, playerName, playerAvatarId, devIdentifier,
                  installDate, modified)
BINGO_JSON_DEFINE(PlayerProfileData, status, message, info)
BINGO_JSON_DEFINE(PlayerNameUpdateData, status, message, info)
