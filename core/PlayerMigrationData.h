// Reply of "player_migration_fetch": the resources of the earlier edition and what they become here.
#pragma once

#include <string>
#include <vector>

#include "platform/json.h"

struct PlayerMigrationData {
    // Amounts of the earlier edition; its coins travel as a floating-point number.
    struct QuorrinResources {
        int nGems = 0;
        double nCoins = 0.0;
        int nBingoTickets = 0;
        int nXps = 0;
    };
    // Amounts of this game; its tickets travel as a floating-point number.
    struct PellumarResources {
        int nGems = 0;
        int nCoins = 0;
        double nBingoTickets = 0.0;
        int nPowerUps = 0;
        int nKeys = 0;
        int ncollectionItems = 0;
        int nXps = 0;
    };
    struct Resource {
        PellumarResources pellumar;
        QuorrinResources quorrin;
        std::string table;
    };
    struct Bonus {
        int numberCardsPlayed = 0;
        int nBingoTickets = 0;
        int nCoins = 0;
    };
    struct MigrationData {
        std::vector<Resource> resources;
        Bonus bonus;
    };

    int status = 0;
    std::string message;
    MigrationData info;
    std::string modified;
};
BINGO_JSON_RECORD(PlayerMigrationData::QuorrinResources, nGems, nCoins, nBingoTickets, nXps)
BINGO_JSON_RECORD(PlayerMigrationData::PellumarResources, nGems, nCoins, nBingoTickets, nPowerUps, nKeys,
                  ncollectionItems, nXps)
BINGO_JSON_RECORD(PlayerMigrationData::Resource, pellumar, quorrin, table)
BINGO_JSON_RECORD(PlayerMigrationData::Bonus, numberCardsPlayed, nBingoTickets, nCoins)
BINGO_JSON_RECORD(PlayerMigrationData::MigrationData, resources, bonus)
BINGO_JSON_RECORD(PlayerMigrationData, status, message, info, modified)
