// The list of tiers with the player's own.
#pragma once

#include <vector>

#include "core/widgets/SmallPopup.h"
#include "tournaments/TournamentRecords.h"

class TournamentTiersScreenScript : public SmallPopup {
  public:
    void Init(const std::vector<TierData>& tiersInfo, int playerCurrentTierId);
};
