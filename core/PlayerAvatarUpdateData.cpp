/*
 * Lists the avatar reply's fields for JSON, from the innermost record outward.
 */
#include "core/PlayerAvatarUpdateData.h"

#include "platform/json.h"

BINGO_JSON_DEFINE(PlayerAvatar::Avatar, origin, thumb)
BINGO_JSON_DEFINE(PlayerAvatar, playerAvatar, playetAvatarId, modified)
BINGO_JSON_DEFINE(PlayerAvatarUpdateData, status, message, info)
