// The "tickets_cards_bet" settings: a round's ticket cost by bet tier, with 1 to 4 cards at positions 0 to 3.
#pragma once

#include <optional>
#include <vector>

#include "platform/json_fwd.h"

struct BetCardsCostData {
    struct Bet {
        int ticketsCardsBet_Id = 0;
        int betTier = 0;
        std::vector<int> tickets;
    };
    std::vector<Bet> tickets_cards_bet;

    // The tickets of a round at a bet tier with a card count; none when the file gives that count no
    // cost (the tier is missing or its list is shorter), and such a round is not played.
    std::optional<int> TicketCost(int betTier, int cards) const;
};
BINGO_JSON_DECLARE(BetCardsCostData::Bet)
BINGO_JSON_DECLARE(BetCardsCostData)
