// The collections' part of the sync: the daily chest limit's count and cycle start, and the fetched
// collections progress and materials.
#pragma once

#include "core/SyncParticipant.h"

class CollectionsSyncParticipant : public SyncParticipant {
  public:
    void AddPlayerUpdateFields(const PlayerDataFields& record, SyncContribution& update) override;
    void DropPendingChanges() override;
    void OnPlayerRestored() override;
    void OnPlayerDataFetched(const PlayerDataFields& record) override;
};
