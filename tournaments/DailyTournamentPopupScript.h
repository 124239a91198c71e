// The lobby's tournament popup: the player's tier leaderboard, one row button per player, and the tier
// information button.
#pragma once

#include <functional>
#include <memory>

#include "core/widgets/SmallPopup.h"
#include "tournaments/CurrentTierLeaderboardData.h"

class DailyTournamentPopupScript : public SmallPopup {
  public:
    static constexpr int MAX_ROWS = 5;

    std::function<void(const LeaderboardPlayerData&)> rowClickedCallback;
    std::function<void()> tierInfoButtonCallback;

    void Init(std::shared_ptr<CurrentTierLeaderboardData> tournamentData, std::function<void()> tierInfoCallback);
    // The player's own row again (name, avatar).
    void UpdatePlayerRow();
    engine::Vec2 GetPlayerRowScreenPosition() const;
    void OnRowClicked(int index);
    void OnTierInfoClicked();

  protected:
    void Layout() override;

  private:
    void ShowRows();
    std::shared_ptr<CurrentTierLeaderboardData> data_;
};
