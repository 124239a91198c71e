// The store's part of the sync: the rewarded videos' counts and cycle resets, and the special sales'
// times.
#pragma once

#include "core/SyncParticipant.h"

class StoreSyncParticipant : public SyncParticipant {
  public:
    void AddPlayerUpdateFields(const PlayerDataFields& record, SyncContribution& update) override;
    void DropPendingChanges() override;
};
