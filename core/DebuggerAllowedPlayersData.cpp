/*
 * Lists the debug gate's fields for the JSON conversion.
 */
#include "core/DebuggerAllowedPlayersData.h"

#include "platform/json.h"

BINGO_JSON_DEFINE(DebuggerAllowedPlayersData, allow_all_players, players_usernames)
