// Another player's profile, opened from a leaderboard row. The row's account id is kept only to ask for
// that player's profile; it is never shown or logged.
#pragma once

#include "core/widgets/SmallPopup.h"
#include "tournaments/LeaderboardPlayerData.h"

class LeaderboardPlayerProfilePopupScript : public SmallPopup {
  public:
    void Init(const LeaderboardPlayerData& leaderboardPlayerData);

  private:
    std::string profileId_;
};
