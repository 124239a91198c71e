// Texts and schedules of the local reminders.
#pragma once

#include <string>
#include <vector>

#include "platform/json_fwd.h"

struct NotificationsTextsData {
    // One reminder. Day and time are kept as plain text, so whoever schedules it has to interpret
    // them.
    struct NotificationData {
        int enabled = 0;
        std::string title;
        std::string message;
        std::string trigger_day;
        std::string trigger_time;
        int trigger_cycles = 0;

        // Only exactly 1 counts as on; 0, the default, and 2 are both off.
        bool IsEnabled() const { return enabled == 1; }
    };
    std::vector<NotificationData> android;
    std::vector<NotificationData> ios;
    NotificationData daily_missions_and_chests_collected;
    NotificationData mystery_boxes;
    NotificationData tournament_open;
};
BINGO_JSON_DECLARE(NotificationsTextsData::NotificationData)
BINGO_JSON_DECLARE(NotificationsTextsData)
