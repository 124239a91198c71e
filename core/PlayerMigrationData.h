// Reply of "player_migration_fetch": the resources of the earlier edition and what they become here.
#pragma once

#include <string>
#include <vector>

#include "platform/json_fwd.h"

struct PlayerMigrationData {
    // What this game grants; its coins travel as a floating-point number.
    struct QuorrinResources {
        int nGems = 0;
        double nCoins = 0.0;
        int nBingoTickets = 0;
        int nXps = 0;
    };
    // What the player held in the earlier edition; its tickets travel as a floating-point number.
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
BINGO_JSON_DECLARE(PlayerMigrationData::QuorrinResources)
BINGO_JSON_DECLARE(PlayerMigrationData::PellumarResources)
BINGO_JSON_DECLARE(PlayerMigrationData::Resource)
BINGO_JSON_DECLARE(PlayerMigrationData::Bonus)
BINGO_JSON_DECLARE(PlayerMigrationData::MigrationData)
BINGO_JSON_DECLARE(PlayerMigrationData)
