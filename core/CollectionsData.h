// The "collections" settings: cached with the others but never loaded (the catalogue in use is the
// gameplay record's).
#pragma once

#include <string>
#include <vector>

#include "platform/json_fwd.h"

struct CollectionsData {
    struct CraftingReward {
        std::string type;
        int amount = 0;
    };
    struct Piece {
        int id = 0;
        int difficulty_Id = 0;
        bool locked = false;
        CraftingReward prize;
    };
    struct Collection {
        std::string collection_id;
        std::string name_us;
        int xp_level = 0;
        std::vector<Piece> piece;
        CraftingReward prize;
        std::vector<int> background_color;
    };
    std::vector<Collection> collections;
};
BINGO_JSON_DECLARE(CollectionsData::CraftingReward)
BINGO_JSON_DECLARE(CollectionsData::Piece)
BINGO_JSON_DECLARE(CollectionsData::Collection)
BINGO_JSON_DECLARE(CollectionsData)
