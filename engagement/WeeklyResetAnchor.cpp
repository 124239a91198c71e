/*
 * Finds the latest date that falls on a configured weekday by turning its name into an offset and
 * reducing offset plus weekday modulo 7.
 */
#include "engagement/WeeklyResetAnchor.h"

#include <cctype>
#include <string>

int WeekdayResetOffset(std::string_view weekdayName) {
    std::string day;
    day.reserve(weekdayName.size());
    for (char c : weekdayName) day += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (day == "saturday") return 1;
    if (day == "friday") return 2;
    if (day == "thursday") return 3;
    if (day == "wednesday") return 4;
    if (day == "tuesday") return 5;
    if (day == "monday") return 6;
    return 7;
}

int DaysSinceWeekday(std::string_view weekdayName, int weekday) {
    // For "friday" (2) and a Monday (1) this gives 3, the days back to Friday; on a Friday (5) it
    // gives 7 % 7 = 0.
    return (WeekdayResetOffset(weekdayName) + weekday) % 7;
}

engine::DateTime WeeklyResetAnchor(engine::DateTime reference, std::string_view weekdayName,
                                   engine::TimeSpan timeOfDay) {
    const engine::DateTime sameDay = reference.Date() + timeOfDay;
    return sameDay - engine::TimeSpan::FromDays(DaysSinceWeekday(weekdayName, reference.DayOfWeek()));
}
