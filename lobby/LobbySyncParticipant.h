// The lobby's part of the player data: a new player's avatar.
#pragma once

#include "core/SyncParticipant.h"

class LobbySyncParticipant : public SyncParticipant {
  public:
    std::optional<int> NewPlayerAvatarIndex() override;
};
