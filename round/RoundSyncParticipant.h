// The round's part of the sync: the assists' counters, the power-up stack's lists, and the last round's
// length.
#pragma once

#include "core/SyncParticipant.h"

class RoundSyncParticipant : public SyncParticipant {
  public:
    void AddPlayerUpdateFields(const PlayerDataFields& record, SyncContribution& update) override;
    std::optional<float> LastRoundDuration() override;
    std::optional<std::pair<std::string, std::string>> PowerUpListTexts() override;
};
