// The variable daub-speed assist: the first four-card rounds get a ball-call interval of their own.
// Only what the round calls is here, doing nothing yet; the assist's own work fills it in.
#pragma once

#include "core/BaseManager.h"

class VariableDaubSpeedManager : public BaseManager<VariableDaubSpeedManager> {
public:
    // The assist applies to the round being played.
    bool daubSpeedActive = false;

    // The round ended with its score credited.
    void OnRoundFinished() {}
};
