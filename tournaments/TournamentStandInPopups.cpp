/*
 * Fills three popups with text only: each Init builds one string from its tournament records and
 * passes it to SetBody. A lower tier id is the higher tier, so moving from 5 to 4 reads as a
 * promotion.
 */
#include "tournaments/LeaderboardPlayerProfilePopupScript.h"
#include "tournaments/TournamentPromotionPopupScript.h"
#include "tournaments/TournamentTiersScreenScript.h"

namespace {

std::string TierName(const std::vector<TierData>& tiers, int id) {
    for (const TierData& t : tiers)
        if (t.tier_id == id) return t.name;
    // An id missing from the list still gets a label: 12 reads "Tier 12".
    return "Tier " + std::to_string(id);
}

}  // namespace

void TournamentPromotionPopupScript::Init(const std::vector<TierData>& tierData, const TournamentResultData& result) {
    promoted = result.nextTierId < result.curTierId;
    SetBody(std::string(promoted ? "Promoted" : "Demoted") + ": " + TierName(tierData, result.curTierId) + " -> " +
            TierName(tierData, result.nextTierId));
}

void TournamentTiersScreenScript::Init(const std::vector<TierData>& tiersInfo, int playerCurrentTierId) {
    std::string body;
    for (const TierData& t : tiersInfo) body += (t.tier_id == playerCurrentTierId ? "> " : "") + t.name + "\n";
    SetBody(body.empty() ? "No tiers" : body);
}

void LeaderboardPlayerProfilePopupScript::Init(const LeaderboardPlayerData& leaderboardPlayerData) {
    profileId_ = leaderboardPlayerData.playerID;
    const std::string& name = leaderboardPlayerData.playerName;
    // Without a '#', find returns npos and substr keeps the whole name.
    SetBody(name.substr(0, name.find('#')) + "\n" + std::to_string(leaderboardPlayerData.score) + " points");
}
