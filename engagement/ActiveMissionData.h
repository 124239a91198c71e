// The runtime state of one of the day's active missions, built by the missions manager from a mission
// definition.
#pragma once

#include <string>

struct ActiveMissionData {
    int missionId = 0;
    std::string logicId;  // "daily_mission_1" .. "daily_mission_9": which day counter it follows
    int missionSteps = 0;
    int steps = 0;
    int previousSteps = 0;
    bool claimed = false;

    bool IsCompleted() const { return steps >= missionSteps; }
};
