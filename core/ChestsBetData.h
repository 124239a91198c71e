// The "chance_bet" settings: the odds of each chest kind on a card, by bet tier.
#pragma once

#include <vector>

#include "platform/json_fwd.h"

struct ChestsBetData {
    static constexpr int WOODEN_CHEST = 1;
    static constexpr int BRONZE_CHEST = 2;
    static constexpr int SILVER_CHEST = 3;
    static constexpr int GOLDEN_CHEST = 4;
    static constexpr int PLATINUM_CHEST = 5;
    static constexpr int UNIQUE_CHEST = 6;

    struct Chance {
        double wooden = 0.0;
        double bronze = 0.0;
        double silver = 0.0;
        double golden = 0.0;
        double platinum = 0.0;
        double unique = 0.0;
    };
    struct ChanceBet {
        int chance_Id = 0;
        int betTier = 0;
        Chance chance;
    };
    std::vector<ChanceBet> chance_bet;

    // The best chest kind the bet can give (1 to 6); 0 when no entry has the bet.
    int GetMaxChestChanceForBet(int selectedBet) const;
    // A chest kind drawn from the uniform source (1 to 6); 0 (and no draw) when no entry has the bet.
    int GetChestChanceForBet(int selectedBet) const;
    // The same for a given draw in [0, 1].
    int GetChestChanceForBet(int selectedBet, float draw) const;

  private:
    const ChanceBet* FindBet(int selectedBet) const;
};
BINGO_JSON_DECLARE(ChestsBetData::Chance)
BINGO_JSON_DECLARE(ChestsBetData::ChanceBet)
BINGO_JSON_DECLARE(ChestsBetData)
