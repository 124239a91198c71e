// The move between two tiers after a tournament: promotion or demotion.
#pragma once

#include <vector>

#include "core/widgets/SmallPopup.h"
#include "tournaments/TournamentRecords.h"

class TournamentPromotionPopupScript : public SmallPopup {
  public:
    bool promoted = false;
    void Init(const std::vector<TierData>& tierData, const TournamentResultData& result);
};
