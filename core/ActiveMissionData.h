// Runtime state of one of the day's three active daily missions; built by the missions manager from a
// mission definition and the player's counters, never read from a file.
#pragma once

#include <string>

struct ActiveMissionData {
    int missionIndex = 0;
    int missionId = 0;
    std::string logicId;
    std::string name;
    int missionSteps = 0;
    int previousSteps = 0;
    int currentSteps = 0;
    std::string rewardType;
    int rewardAmount = 0;
    bool completed = false;
    bool claimed = false;
    // Picture names; the screens resolve them.
    std::string missionIconSprite;
    std::string rewardIconSprite;
};
