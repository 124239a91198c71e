// The short way back into play after a round: from a configured level on, the lobby offers the same round
// again on a countdown screen once its popup sequence is over. This decides whether the wallet can pay for
// it and keeps the visit's two flags.
#pragma once

class PostRoundFlowManager {
  public:
    // What the same round costs again, from the first configured entry of its bet tier.
    struct RoundCosts {
        int coins = 0;
        int tickets = 0;
        // False when the tier lists no ticket cost for the card count: such a round is not offered.
        bool known = true;
    };

    bool nextRoundFlowActive = false;
    bool noEnoughResourcesFlag = false;

    // The player's level has reached `simplified_flow_start_level`.
    bool IsAvailable() const;
    bool HasEnoughResourcesForNextRound() const;
    // The costs of the round in the round parameters (power-up coins only when power-ups are on).
    static RoundCosts NextRoundCosts();
    static RoundCosts CostsFor(int bet, int cards, bool withPowerUps);

    void SetNoEnoughResourcesFlagActive(bool active) { noEnoughResourcesFlag = active; }
    void SetNextRoundFlowActive(bool active) { nextRoundFlowActive = active; }
    bool HasNoEnoughResourcesFlagActive() const { return noEnoughResourcesFlag; }
    bool NextRoundFlowActive() const { return nextRoundFlowActive; }
};
