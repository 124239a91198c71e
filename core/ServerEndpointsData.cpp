/*
 * Finds one entry of the settings index by its id and defines the JSON mapping of the index
 * structs. The lookup table and the field list at the end spell out the same twenty-one names, so
 * a new settings file needs its field in the header and its name in both places.
 */
#include "core/ServerEndpointsData.h"

#include "platform/json.h"

const ServerEndpointsData::EndpointData* ServerEndpointsData::EndpointsInfo::Find(const std::string& id) const {
    // The table holds addresses inside this very object, so it is built on each call; a static one
    // would keep pointing into the first object asked.
    const std::pair<const char*, const EndpointData*> entries[] = {
        {"all", &all},
        {"chests", &chests},
        {"chance_bet", &chance_bet},
        {"tickets_cards_bet", &tickets_cards_bet},
        {"coin_bet", &coin_bet},
        {"difficulty", &difficulty},
        {"collections", &collections},
        {"initial_state", &initial_state},
        {"xp_per_ticket_spent", &xp_per_ticket_spent},
        {"xp_variables", &xp_variables},
        {"type_rewards", &type_rewards},
        {"mistery_boxes", &mistery_boxes},
        {"daily_missions", &daily_missions},
        {"daily_tournaments", &daily_tournaments},
        {"regular_points", &regular_points},
        {"gameplay", &gameplay},
        {"powerups", &powerups},
        {"store", &store},
        {"free_coins_rewvideo", &free_coins_rewvideo},
        {"free_powerups_rewvideo", &free_powerups_rewvideo},
        {"free_tickets_rewvideo", &free_tickets_rewvideo},
    };
    // The result points into this object and is valid only while it lives.
    for (const auto& [name, entry] : entries)
        if (id == name) return entry;
    return nullptr;
}

BINGO_JSON_DEFINE(ServerEndpointsData::EndpointData, path, lastSaveDate)
BINGO_JSON_DEFINE(ServerEndpointsData::EndpointsInfo, all, chests, chance_bet, tickets_cards_bet, coin_bet, difficulty,
                  collections, initial_state, xp_per_ticket_spent, xp_variables, type_rewards, mistery_boxes,
                  daily_missions, daily_tournaments, regular_points, gameplay, powerups, store, free_coins_rewvideo,
                  free_powerups_rewvideo, free_tickets_rewvideo)
BINGO_JSON_DEFINE(ServerEndpointsData, status, message, info)
