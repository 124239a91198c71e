/*
 * Lists the JSON fields of the daily missions record, then of the reply that carries it as `info`;
 * the record has its own entry because it is also read alone.
 */
#include "core/PlayerDailyMissionsResponse.h"

#include "platform/json.h"

BINGO_JSON_DEFINE(PlayerDailyMissionsData, playerID, activeDailyMission1, activeDailyMission2, activeDailyMission3,
                  dailyRoundsCompleted, dailyTotalBingos, dailyDaubedCells, dailyUsedPowerUps, dailyCraftedPieces,
                  dailyOpenedChests, dailyCollectedHourlyBonus, dailyRoundsWithPowerUps, dailyRoundsWith4Cards,
                  dailyMissionsResetTime, mysteryBoxOpeningTime, dailyMissionsKeys, modified, claimed)
BINGO_JSON_DEFINE(PlayerDailyMissionsResponse, status, message, info)
