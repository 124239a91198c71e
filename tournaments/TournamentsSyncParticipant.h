// The tournaments' part of the sync: where the collected points go, the reward claims, and the
// tournament state of a restored player.
#pragma once

#include "core/SyncParticipant.h"

class TournamentsSyncParticipant : public SyncParticipant {
  public:
    std::optional<std::string> TournamentForPoints() override;
    std::optional<std::string> CurrentTournamentId() override;
    std::optional<SyncTournamentClaim> PendingTournamentClaim() override;
    void TournamentClaimSubmitted(int rewardId) override;
    void TournamentClaimRefused(int rewardId) override;
    void DropPendingChanges() override;
    void OnPlayerRestored() override;
};
