// The results of a finished tournament: the player's place and reward, and the claim button.
#pragma once

#include <functional>

#include "core/widgets/SmallPopup.h"
#include "tournaments/TournamentRecords.h"

class TournamentsResultsPopupScript : public SmallPopup {
  public:
    static constexpr float EXIT_DELAY_WITH_REWARDS = 1.0f;

    // Reward id, then where the ticket and coin icons of the player's row are (zero without rewards).
    std::function<void(int, engine::Vec2, engine::Vec2)> onClaimCallback;
    std::function<void()> tierInfoCallback;
    engine::Weak<engine::Button> claimButton;
    engine::Weak<engine::ScreenObject> ticketsIcon;
    engine::Weak<engine::ScreenObject> coinsIcon;
    bool claimed = false;

    void Init(const TournamentResultData& result, std::function<void()> tierInfo);
    void OnClaimButtonClicked();
    void OnTierInfoClicked();

  protected:
    void Layout() override;

  private:
    TournamentResultData result_;
    bool hasRewards_ = false;
};
