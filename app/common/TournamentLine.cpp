/*
 * Turns the state of the daily tournament and of the after-round screen into single printed lines,
 * a fixed prefix followed by JSON. Both functions only read, and use ordered JSON so that the keys
 * keep the order in which they are written here.
 */
#include "app/common/TournamentLine.h"

#include <nlohmann/json.hpp>

#include "core/MasterDataSaver.h"
#include "tournaments/DailyTournamentsManager.h"
#include "tournaments/PostBingoScreenManager.h"
#include "tournaments/RecyclableDailyRankingPanelScript.h"
#include "tournaments/TournamentPointsPanelScript.h"

std::string TournamentLine() {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    const DailyTournamentsManager* t = DailyTournamentsManager::Instance();
    const MasterDataSaver* store = MasterDataSaver::Instance();
    if (t) {
        const auto& board = t->currentTierLeaderboardData;
        j["tournament_id"] = t->currentTournamentId;
        j["status"] = t->GetDailyTournamentStatus();
        j["available"] = t->IsDailyTournamentAvailable();
        j["ready"] = t->isReady;
        j["tier_id"] = t->GetPlayerCurrentTierId();
        // Without a loaded leaderboard the place is 0, not null; null is kept for a missing
        // manager.
        j["place"] = board ? board->playerRanking : 0;
        j["score"] = t->GetCurrentPlayerScore();
        j["pending_points"] = store ? store->updatePendingTournamentPoints : 0;
        j["claims_pending"] = t->resultClaimPendingRewardsList.size();
    } else {
        // The same nine keys in the same order as above, so a reader finds them in either case. A
        // new field has to be added to both branches.
        for (const char* k : {"tournament_id", "status", "available", "ready", "tier_id", "place", "score",
                              "pending_points", "claims_pending"})
            j[k] = nullptr;
    }
    // An indent of -1 keeps the JSON on one line, and invalid UTF-8 is replaced instead of making
    // dump throw.
    return "tournament: " + j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string PostBingoLine(const PostBingoScreenManager& screen) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["texts"] = screen.tournamentPointsPanel ? screen.tournamentPointsPanel->ShownTexts() : std::vector<std::string>{};
    // Without a ranking list both places are 0.
    const RecyclableDailyRankingPanelScript* list = screen.dailyRankingPanelScript;
    j["old_place"] = list ? list->oldPlayerRankingPosition : 0;
    j["new_place"] = list ? list->newPlayerRankingPosition : 0;
    return "post_bingo: " + j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
