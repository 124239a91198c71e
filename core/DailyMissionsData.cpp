/*
 * Lists the fields the mission settings' JSON conversion covers; new struct fields belong here
 * too.
 */
#include "core/DailyMissionsData.h"

#include "platform/json.h"

BINGO_JSON_DEFINE(DailyMissionsData::MissionData, dailyMission_Id, name_us, logic_Id, mission1, mission2, mission3,
                  reward_mission1, reward_mission2, reward_mission3)
BINGO_JSON_DEFINE(DailyMissionsData, daily_missions)
