#include "tournaments/LeaderboardPlayerProfilePopupScript.h"

void LeaderboardPlayerProfilePopupScript::Init(const LeaderboardPlayerData& leaderboardPlayerData) {
    profileId_ = leaderboardPlayerData.playerID;
    const std::string& name = leaderboardPlayerData.playerName;
    SetBody(name.substr(0, name.find('#')) + "\n" + std::to_string(leaderboardPlayerData.score) + " points");
}
