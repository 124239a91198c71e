// One rewarded-video kind's settings ("free_coins_rewvideo", "free_powerups_rewvideo", "free_tickets_rewvideo").
#pragma once

#include <string>

#include "platform/json_fwd.h"

// Holds the limits, timing and rewards of one ad kind as plain values. Both switches count as on
// only at exactly 1, so the default 0 reads as off.
struct AdsData {
    int enabled = 0;
    int available_for_payer_user = 0;
    int ads_limit = 0;
    int cooldown_time = 0;
    std::string ads_start_time;
    int required_level = 0;
    int ads_coins_reward = 0;
    int ads_tickets_reward = 0;

    bool IsEnabled() const { return enabled == 1; }
    bool IsAvailableForPayers() const { return available_for_payer_user == 1; }
};
BINGO_JSON_DECLARE(AdsData)
