// The player's daily missions and mystery-box keys as the backend keeps them (reply of
// "player_dailymissions_mystery_fetch"); `PlayerDailyMissionsData` is also how the local copy reads
// the stored "dailyMissionsData".
#pragma once

#include <string>

#include "core/UserRequest.h"
#include "platform/json_fwd.h"

struct PlayerDailyMissionsData {
    std::string playerID;
    int activeDailyMission1 = 0;
    int activeDailyMission2 = 0;
    int activeDailyMission3 = 0;
    int dailyRoundsCompleted = 0;
    int dailyTotalBingos = 0;
    int dailyDaubedCells = 0;
    int dailyUsedPowerUps = 0;
    int dailyCraftedPieces = 0;
    int dailyOpenedChests = 0;
    int dailyCollectedHourlyBonus = 0;
    int dailyRoundsWithPowerUps = 0;
    int dailyRoundsWith4Cards = 0;
    std::string dailyMissionsResetTime;
    std::string mysteryBoxOpeningTime;
    int dailyMissionsKeys = 0;
    std::string modified;
    UserRequest::DailyMissionsData::ClaimedMissionsData claimed;
};
BINGO_JSON_DECLARE(PlayerDailyMissionsData)

struct PlayerDailyMissionsResponse {
    int status = 0;
    std::string message;
    PlayerDailyMissionsData info;
};
BINGO_JSON_DECLARE(PlayerDailyMissionsResponse)
