/*
 * Lists for the JSON macros the fields of one reminder and of the set holding them.
 */
#include "core/NotificationsTextsData.h"

#include "platform/json.h"

BINGO_JSON_DEFINE(NotificationsTextsData::NotificationData, enabled, title, message, trigger_day, trigger_time,
                  trigger_cycles)
BINGO_JSON_DEFINE(NotificationsTextsData, android, ios, daily_missions_and_chests_collected, mystery_boxes,
                  tournament_open)
