// The "tickets_cards_bet" settings: a round's ticket cost by bet tier, with 1 to 4 cards at positions 0 to 3.
#pragma once

#include <vector>

#include "platform/json_fwd.h"

struct BetCardsCostData {
    struct Bet {
        int ticketsCardsBet_Id = 0;
        int betTier = 0;
        std::vector<int> tickets;
    };
    std::vector<Bet> tickets_cards_bet;
};
BINGO_JSON_DECLARE(BetCardsCostData::Bet)
BINGO_JSON_DECLARE(BetCardsCostData)
