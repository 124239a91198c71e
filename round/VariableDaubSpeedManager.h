// The variable daub-speed assist: the first four-card rounds get a ball-call interval of their own.
// Only what the round calls is here, doing nothing yet; the assist's own work fills it in.
#pragma once

#include <string>

#include "core/BaseManager.h"

class VariableDaubSpeedManager : public BaseManager<VariableDaubSpeedManager> {
public:
    // The assist applies to the round being played.
    bool daubSpeedActive = false;
    // The assist has an interval for a 4-card round, and that interval (0: none).
    bool daubSpeedAvailable = false;
    float activeDaubSpeedValue = 0;

    // The assist's state for the debug line of the bingo screen.
    std::string GetDebuggerText() const { return {}; }

    // The round ended with its score credited.
    void OnRoundFinished() {}
};
