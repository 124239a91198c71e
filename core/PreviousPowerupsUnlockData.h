// Power-ups that count as unlocked once a given collection is completed.
#pragma once

#include <string>
#include <vector>

#include "platform/json_fwd.h"

struct PreviousPowerupsUnlockData {
    struct CollectionPowerUp {
        std::string collection_id;
        std::string powerup_id;
    };
    std::vector<CollectionPowerUp> powerups_by_collections;
};
BINGO_JSON_DECLARE(PreviousPowerupsUnlockData::CollectionPowerUp)
BINGO_JSON_DECLARE(PreviousPowerupsUnlockData)
