// Weekly cycles and reminders anchored on a configured weekday: the mystery boxes' week starts on its
// last occurrence, and a weekly reminder fires on its next one. Weekdays count Sunday 0 to Saturday 6.
#pragma once

#include <string_view>

#include "platform/formats.h"

// Days to go back from a Saturday (1) ... Monday (6) to the day named; "sunday" and any other text,
// in any letter case, give 7.
int WeekdayResetOffset(std::string_view weekdayName);
// The days (0 to 6) from the last occurrence of the named weekday to a day of weekday `weekday`.
int DaysSinceWeekday(std::string_view weekdayName, int weekday);
// The last occurrence of the named weekday at `timeOfDay`, counted from `reference`'s date: 0 to 6 days
// before that date, so it can lie after `reference` when the weekday is today and the time still ahead.
engine::DateTime WeeklyResetAnchor(engine::DateTime reference, std::string_view weekdayName,
                                   engine::TimeSpan timeOfDay);
