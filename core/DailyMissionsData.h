// The "daily_missions" settings: the mission definitions, with targets and rewards per active slot.
#pragma once

#include <string>
#include <vector>

#include "platform/json_fwd.h"

struct DailyMissionsData {
    struct MissionData {
        int dailyMission_Id = 0;
        std::string name_us;
        std::string logic_Id;
        int mission1 = 0;
        int mission2 = 0;
        int mission3 = 0;
        int reward_mission1 = 0;
        int reward_mission2 = 0;
        int reward_mission3 = 0;
    };
    std::vector<MissionData> daily_missions;
};
BINGO_JSON_DECLARE(DailyMissionsData::MissionData)
BINGO_JSON_DECLARE(DailyMissionsData)
