/*
 * Prices a repeat of the round and checks that price against the player's coins and tickets.
 * NextRoundCosts takes the bet, card count and power-up choice from the round parameters and
 * passes them to CostsFor, which looks up coins and tickets in two separate tables.
 * HasEnoughResourcesForNextRound then asks the wallet about each amount. Nothing is cached, so
 * each call reads the current parameters and tables.
 */
#include "lobby/PostRoundFlowManager.h"

#include <string>

#include "core/CurrenciesManager.h"
#include "core/GameConfig.h"
#include "core/MasterDataSaver.h"
#include "core/SettingsRecords.h"
#include "platform/log.h"
#include "round/GameplayParamsManager.h"
#include "round/RoundServices.h"

bool PostRoundFlowManager::IsAvailable() const {
    const MasterDataSaver* store = MasterDataSaver::Instance();
    GameConfig* config = GameConfig::Instance();
    // Without a config there is no start level to compare with, so the flow counts as unavailable.
    const GameplayData* gameplay = config ? config->GameplayData() : nullptr;
    return store && gameplay && store->level >= gameplay->simplified_flow_start_level;
}

PostRoundFlowManager::RoundCosts PostRoundFlowManager::CostsFor(int bet, int cards, bool withPowerUps) {
    RoundCosts costs;
    GameConfig* config = GameConfig::Instance();
    if (const PowerUpCostsData* table = config ? config->PowerUpCosts() : nullptr; table && withPowerUps)
        for (const auto& entry : table->costs) {
            if (entry.tier != bet) continue;
            // A card count other than 2, 3 or 4 takes the one-card price; the range check on
            // tickets below is what turns down a count the tier does not list.
            costs.coins = cards == 2   ? entry.cards.card_2
                          : cards == 3 ? entry.cards.card_3
                          : cards == 4 ? entry.cards.card_4
                                       : entry.cards.card_1;
            break;
        }
    const SettingsRecords* settings = RoundServices::Current().Settings();
    if (settings && settings->betCardsCostDataObject)
        for (const auto& entry : settings->betCardsCostDataObject->tickets_cards_bet) {
            if (entry.betTier != bet) continue;
            // Tickets are indexed by card count minus one: with three entries, 3 cards reads
            // tickets[2], while 0 or 4 cards falls to the else branch.
            if (cards >= 1 && cards <= static_cast<int>(entry.tickets.size())) {
                costs.tickets = entry.tickets[static_cast<std::size_t>(cards - 1)];
            } else {
                costs.known = false;
                engine::Log::Warning("PostRoundFlowManager: bet tier " + std::to_string(bet) + " has no cost for " +
                                     std::to_string(cards) + " cards, the same round is not offered");
            }
            break;
        }
    return costs;
}

PostRoundFlowManager::RoundCosts PostRoundFlowManager::NextRoundCosts() {
    const GameplayParamsManager* params = GameplayParamsManager::Instance();
    if (!params) return {};
    return CostsFor(params->selectedBet(), params->selectedCardsAmount(), params->playWithPowerUps);
}

bool PostRoundFlowManager::HasEnoughResourcesForNextRound() const {
    const RoundCosts costs = NextRoundCosts();
    const CurrenciesManager* wallet = CurrenciesManager::Instance();
    // known is tested first, because the ticket amount still holds its default 0 when the tier has
    // no cost for the card count.
    return costs.known && wallet && wallet->HasEnoughCoins(costs.coins) && wallet->HasEnoughTickets(costs.tickets);
}
