/*
 * Answers the sync's questions from DailyTournamentsManager and passes the outcome of reward
 * claims back to it. No state is kept here: each call fetches the manager again and, when there is
 * none, returns nullopt or does nothing.
 */
#include "tournaments/TournamentsSyncParticipant.h"

#include "tournaments/DailyTournamentsManager.h"

std::optional<std::string> TournamentsSyncParticipant::TournamentForPoints() {
    const DailyTournamentsManager* tournaments = DailyTournamentsManager::Instance();
    if (!tournaments || !tournaments->isReady || !tournaments->IsDailyTournamentAvailable()) return std::nullopt;
    return tournaments->currentTournamentId;
}

// Skips the readiness and availability checks of TournamentForPoints, so an id can come back here
// while points have no tournament to go to.
std::optional<std::string> TournamentsSyncParticipant::CurrentTournamentId() {
    const DailyTournamentsManager* tournaments = DailyTournamentsManager::Instance();
    if (!tournaments) return std::nullopt;
    return tournaments->currentTournamentId;
}

std::optional<SyncTournamentClaim> TournamentsSyncParticipant::PendingTournamentClaim() {
    const DailyTournamentsManager* tournaments = DailyTournamentsManager::Instance();
    // The empty check also guards front() below, which is undefined on an empty list.
    if (!tournaments || !tournaments->resultClaimSubmitPending || tournaments->resultClaimPendingRewardsList.empty())
        return std::nullopt;
    // Reads without removing: with rewards 7 and 9 pending, repeated calls give 7 until the
    // manager's list or flag changes.
    const int rewardId = tournaments->resultClaimPendingRewardsList.front();
    return SyncTournamentClaim{tournaments->ClaimTournamentId(rewardId), rewardId};
}

void TournamentsSyncParticipant::TournamentClaimSubmitted(int rewardId) {
    if (auto* tournaments = DailyTournamentsManager::Instance()) tournaments->OnResultClaimSubmitted(rewardId);
}

void TournamentsSyncParticipant::TournamentClaimRefused(int rewardId) {
    if (auto* tournaments = DailyTournamentsManager::Instance()) tournaments->OnResultClaimRefused(rewardId);
}

void TournamentsSyncParticipant::DropPendingChanges() {
    if (auto* tournaments = DailyTournamentsManager::Instance()) {
        // Either reset alone would already make PendingTournamentClaim return nullopt.
        tournaments->resultClaimSubmitPending = false;
        tournaments->resultClaimPendingRewardsList.clear();
    }
}

void TournamentsSyncParticipant::OnPlayerRestored() {
    if (auto* tournaments = DailyTournamentsManager::Instance()) tournaments->OnPlayerRestored();
}
