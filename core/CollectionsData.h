// The "collections" settings: cached with the others but never loaded (the catalogue in use is the
// gameplay record's).
#pragma once

#include <string>
#include <vector>

#include "platform/json.h"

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
BINGO_JSON_RECORD(CollectionsData::CraftingReward, type, amount)
BINGO_JSON_RECORD(CollectionsData::Piece, id, difficulty_Id, locked, prize)
BINGO_JSON_RECORD(CollectionsData::Collection, collection_id, name_us, xp_level, piece, prize, background_color)
BINGO_JSON_RECORD(CollectionsData, collections)
