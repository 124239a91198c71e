#include "core/BetCardsCostData.h"

#include "platform/json.h"

BINGO_JSON_DEFINE(BetCardsCostData::Bet, ticketsCardsBet_Id, betTier, tickets)
BINGO_JSON_DEFINE(BetCardsCostData, tickets_cards_bet)
