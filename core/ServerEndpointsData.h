// The settings index reply: where each settings file is and when the server last saved it.
#pragma once

#include <string>

#include "platform/json_fwd.h"

struct ServerEndpointsData {
    struct EndpointData {
        std::string path;
        std::string lastSaveDate;
    };
    struct EndpointsInfo {
        EndpointData all;
        EndpointData chests;
        EndpointData chance_bet;
        EndpointData tickets_cards_bet;
        EndpointData coin_bet;
        EndpointData difficulty;
        EndpointData collections;
        EndpointData initial_state;
        EndpointData xp_per_ticket_spent;
        EndpointData xp_variables;
        EndpointData type_rewards;
        EndpointData mistery_boxes;
        EndpointData daily_missions;
        EndpointData daily_tournaments;
        EndpointData regular_points;
        EndpointData gameplay;
        EndpointData powerups;
        EndpointData store;
        EndpointData free_coins_rewvideo;
        EndpointData free_powerups_rewvideo;
        EndpointData free_tickets_rewvideo;

        // The entry of a settings id; nullptr for a name that is not one of the index's entries.
        const EndpointData* Find(const std::string& id) const;
    };

    int status = 0;
    std::string message;
    EndpointsInfo info;
};
BINGO_JSON_DECLARE(ServerEndpointsData::EndpointData)
BINGO_JSON_DECLARE(ServerEndpointsData::EndpointsInfo)
BINGO_JSON_DECLARE(ServerEndpointsData)
