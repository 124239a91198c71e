// The earlier room flow's part of the player data: its room progress lists.
#pragma once

#include "core/SyncParticipant.h"

class LegacySyncParticipant : public SyncParticipant {
  public:
    void OnRoomProgressReset() override;
};
