// The engagement features' part of the sync: the daily missions' and mystery boxes' cycles, progress
// and keys, and the rate-us prompt's instance and acceptance.
#pragma once

#include "core/SyncParticipant.h"

class EngagementSyncParticipant : public SyncParticipant {
  public:
    void AddPlayerUpdateFields(const PlayerDataFields& record, SyncContribution& update) override;
    bool DailyMissionsPending() override;
    void AddDailyMissionsFields(const PlayerDataFields& record, SyncContribution& update) override;
    void DropPendingChanges() override;

  private:
    // The cycle starts went with this run's player update; a reset raised since then has not.
    bool missionsTimeSent_ = false;
    bool boxesTimeSent_ = false;
};
