// Players for whom the debug gate opens.
#pragma once

#include <string>
#include <vector>

#include "platform/json_fwd.h"

struct DebuggerAllowedPlayersData {
    int allow_all_players = 0;
    std::vector<std::string> players_usernames;
};
BINGO_JSON_DECLARE(DebuggerAllowedPlayersData)
