// The "difficulty" settings: materials of each rarity needed to craft a piece of each difficulty.
#pragma once

#include <string>
#include <vector>

#include "platform/json_fwd.h"

struct PiecesDifficultyData {
    struct Difficulty {
        int difficulty_Id = 0;
        std::string name;
        int common = 0;
        int uncommon = 0;
        int rare = 0;
        int legendary = 0;
        int unique = 0;
    };
    std::vector<Difficulty> difficulty;
};
BINGO_JSON_DECLARE(PiecesDifficultyData::Difficulty)
BINGO_JSON_DECLARE(PiecesDifficultyData)
