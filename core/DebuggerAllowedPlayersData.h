// Players for whom the debug gate opens.
#pragma once

#include <string>
#include <vector>

#include "platform/json.h"

struct DebuggerAllowedPlayersData {
    int allow_all_players = 0;
    std::vector<std::string> players_usernames;
};
BINGO_JSON_RECORD(DebuggerAllowedPlayersData, allow_all_players, players_usernames)
