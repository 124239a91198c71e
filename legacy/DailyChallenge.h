// The panel of the earlier flow's local daily challenge: shows today's task and, once its progress has
// reached the target, pays 5000 coins for a claim; then the challenge rests until a new day.
#pragma once

#include <optional>

#include "legacy/DChallenge.h"
#include "platform/object.h"
#include "platform/ui.h"

class DailyChallenge : public engine::Behaviour {
  public:
    static constexpr int REWARD_COINS = 5000;

    engine::Weak<engine::ScreenObject> dailyChallengePanel;
    engine::Weak<engine::Text> challengeText;
    engine::Weak<engine::Button> _claimRewardBtn;
    // The current challenge, class-wide.
    static inline std::optional<DChallenge> DCHALLENGE;

    void SetChallenge();
    void SetUI();
    void OnClickOpenDailyChallenge();
    void OnClickRewardClaim();
    void SetNewChallenge();

    void Start() override;

  private:
    engine::ScreenObject* Panel() const;
    engine::Button* FindClaimButton();
    int claimListener_ = 0;
};
