// The state of one of the day's active missions, made by the missions manager from a catalogue entry;
// the screens read it and never change it.
#pragma once

#include <string>

struct ActiveMissionData {
    int missionIndex = 0;  // slot, 1 to 3
    int missionId = 0;
    std::string logicId;  // "daily_mission_1" .. "daily_mission_9": the day counter it follows
    std::string name;
    int missionSteps = 0;  // the slot's target
    // The progress before the last recomputation: the after-round summary animates from it.
    int previousSteps = 0;
    int currentSteps = 0;
    std::string rewardType = "tickets";
    int rewardAmount = 0;
    // Marked completed by the start, a crafted piece or hourly bonus, or the summary's continue; a
    // mission can stand at its target ("reached") before that.
    bool completed = false;
    bool claimed = false;
    std::string missionIconSprite;
    std::string rewardIconSprite;

    bool IsReached() const { return currentSteps >= missionSteps; }
};
