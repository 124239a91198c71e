/*
 * Lists the JSON fields of the ticket costs and looks up the cost of a round.
 */
#include "core/BetCardsCostData.h"

#include "platform/json.h"

BINGO_JSON_DEFINE(BetCardsCostData::Bet, ticketsCardsBet_Id, betTier, tickets)
BINGO_JSON_DEFINE(BetCardsCostData, tickets_cards_bet)

std::optional<int> BetCardsCostData::TicketCost(int betTier, int cards) const {
    for (const Bet& entry : tickets_cards_bet) {
        if (entry.betTier != betTier) continue;
        // The first entry of the tier decides. With tickets {5, 9}, 2 cards cost 9 and 3 cards
        // give no cost.
        if (cards < 1 || cards > static_cast<int>(entry.tickets.size())) return std::nullopt;
        return entry.tickets[cards - 1];
    }
    return std::nullopt;
}
