/*
 * Lists the fields of the difficulty settings for the JSON layer.
 */
#include "core/PiecesDifficultyData.h"

#include "platform/json.h"

BINGO_JSON_DEFINE(PiecesDifficultyData::Difficulty, difficulty_Id, name, common, uncommon, rare, legendary, unique)
BINGO_JSON_DEFINE(PiecesDifficultyData, difficulty)
