// Dates, time spans and numbers as texts, always in the invariant form (never the machine's locale).
// DateTime has no time zone: it holds whatever clock the caller put in (server time, device local time).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A signed duration in ticks of 100 ns.
struct TimeSpan {
    static constexpr std::int64_t kTicksPerMillisecond = 10'000;
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
    static constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;

    std::int64_t ticks = 0;

    // Saturates at the range of the ticks (a NaN gives 0).
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMinutes(double minutes) { return FromSeconds(minutes * 60.0); }
    static TimeSpan FromHours(double hours) { return FromSeconds(hours * 3600.0); }
    static TimeSpan FromDays(double days) { return FromSeconds(days * 86400.0); }
    static constexpr TimeSpan FromParts(std::int64_t days, std::int64_t hours, std::int64_t minutes,
                                        std::int64_t seconds, std::int64_t milliseconds = 0) {
        return {days * kTicksPerDay + hours * kTicksPerHour + minutes * kTicksPerMinute + seconds * kTicksPerSecond +
                milliseconds * kTicksPerMillisecond};
    }

    double TotalSeconds() const { return static_cast<double>(ticks) / kTicksPerSecond; }
    double TotalMinutes() const { return static_cast<double>(ticks) / kTicksPerMinute; }
    double TotalHours() const { return static_cast<double>(ticks) / kTicksPerHour; }
    double TotalDays() const { return static_cast<double>(ticks) / kTicksPerDay; }
    // Components, each carrying the sign of the whole span.
    int Days() const { return static_cast<int>(ticks / kTicksPerDay); }
    int Hours() const { return static_cast<int>(ticks / kTicksPerHour % 24); }
    int Minutes() const { return static_cast<int>(ticks / kTicksPerMinute % 60); }
    int Seconds() const { return static_cast<int>(ticks / kTicksPerSecond % 60); }
    int Milliseconds() const { return static_cast<int>(ticks / kTicksPerMillisecond % 1000); }

    friend constexpr TimeSpan operator+(TimeSpan a, TimeSpan b) { return {a.ticks + b.ticks}; }
    friend constexpr TimeSpan operator-(TimeSpan a, TimeSpan b) { return {a.ticks - b.ticks}; }
    friend constexpr TimeSpan operator-(TimeSpan a) { return {-a.ticks}; }
    friend constexpr auto operator<=>(TimeSpan, TimeSpan) = default;
};

// A calendar date and time of day: ticks of 100 ns since 0001-01-01 00:00:00 (proleptic Gregorian).
struct DateTime {
    std::int64_t ticks = 0;

    // Nullopt when a field is out of range (month 13, 30 February, hour 24 ...).
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                                             int millisecond = 0);
    static DateTime FromUnixSeconds(double seconds);
    double ToUnixSeconds() const;

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(ticks / TimeSpan::kTicksPerHour % 24); }
    int Minute() const { return static_cast<int>(ticks / TimeSpan::kTicksPerMinute % 60); }
    int Second() const { return static_cast<int>(ticks / TimeSpan::kTicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(ticks / TimeSpan::kTicksPerMillisecond % 1000); }
    int DayOfWeek() const;  // 0 Sunday .. 6 Saturday
    DateTime Date() const { return {ticks - ticks % TimeSpan::kTicksPerDay}; }
    TimeSpan TimeOfDay() const { return {ticks % TimeSpan::kTicksPerDay}; }
    // The date-time as a span since the start of the calendar.
    TimeSpan SinceCalendarStart() const { return {ticks}; }

    // The calendar's last moment, 9999-12-31 23:59:59.9999999: every date form writes four-digit years.
    static constexpr DateTime Latest() { return {3'155'378'975'999'999'999}; }
    // Stays within the calendar (0001-01-01 to Latest()): a clock moved past its end stops there.
    DateTime AddSeconds(double s) const;
    DateTime AddDays(double d) const { return AddSeconds(d * 86400.0); }

    friend constexpr DateTime operator+(DateTime a, TimeSpan b) { return {a.ticks + b.ticks}; }
    friend constexpr DateTime operator-(DateTime a, TimeSpan b) { return {a.ticks - b.ticks}; }
    friend constexpr TimeSpan operator-(DateTime a, DateTime b) { return {a.ticks - b.ticks}; }
    friend constexpr auto operator<=>(DateTime, DateTime) = default;
};

namespace formats {

// Date-time patterns: yyyy, MM/M, dd/d, HH/H (24 h), hh/h (12 h), mm, ss, fff, tt (AM/PM); anything else
// is literal. In a parse the one-letter forms take one or two digits, the two-letter forms exactly two.
inline constexpr std::string_view kServerTime = "yyyy/MM/dd HH:mm:ss";
inline constexpr std::string_view kDashed = "yyyy-MM-dd HH:mm:ss";
inline constexpr std::string_view kInvariantGeneral = "M/d/yyyy h:mm:ss tt";  // 2/22/2016 2:22:22 PM
inline constexpr std::string_view kDayMonthYear = "dd/MM/yyyy";

std::string FormatDateTime(DateTime value, std::string_view pattern);
std::optional<DateTime> ParseDateTime(std::string_view text, std::string_view pattern);
// The general reading of a date-time text: "yyyy/MM/dd", "yyyy-MM-dd" (also with "T" and a trailing "Z")
// and the invariant "M/d/yyyy", each with an optional time "H:mm[:ss[.fffffff]]" and optional AM/PM.
std::optional<DateTime> ParseDateTimeGeneral(std::string_view text);

// The constant form "[-][d.]hh:mm:ss[.fffffff]", e.g. "01:02:03" and "1.02:03:04".
std::string FormatTimeSpan(TimeSpan value);
// Custom form from d, dd, h/hh (hours within the day), m/mm, s/ss, fff; other characters are literal.
// The value's sign is dropped (as custom time-span forms do).
std::string FormatTimeSpan(TimeSpan value, std::string_view pattern);
// Reads "[-][d.]h:mm[:ss[.fffffff]]" or a whole number of days.
std::optional<TimeSpan> ParseTimeSpan(std::string_view text);

// Rounding to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double RoundHalfToEven(double value);
std::int64_t RoundHalfToEvenInt(double value);

// Invariant number texts: a point as the decimal separator, no grouping.
std::string FormatInt(std::int64_t value);
// Shortest text that reads back to the same value; exponent form "1E+15" / "1E-05" outside the
// plain range, as the general number form writes it.
std::string FormatDouble(double value);
std::string FormatFloat(float value);
// Surrounding blanks and a leading sign are accepted; anything else makes the parse fail.
std::optional<std::int64_t> ParseInt64(std::string_view text);
std::optional<int> ParseInt(std::string_view text);        // nullopt outside the 32-bit range
std::optional<double> ParseDouble(std::string_view text);  // finite values only
std::optional<float> ParseFloat(std::string_view text);

// The invariant two-decimal number form ("N2"): groups of three with ",", a "." and two decimals,
// rounded half away from zero: 4.9 -> "4.90", 1234.5 -> "1,234.50".
std::string FormatN2(double value);

// A base-10 number: `units` / 10^`scale`. Money is worked out in it, so that 3.00 / 0.3 is 10 and not
// 9.999...
struct Decimal {
    std::int64_t units = 0;
    int scale = 0;
    double ToDouble() const;
};
// Reads "[-]digits[.digits]" (at most 9 decimals, at most 18 digits); nullopt for anything else.
std::optional<Decimal> ParseDecimal(std::string_view text);
// A float as the decimal a 7-digit float conversion gives: 0.7f -> 0.7 (not 0.699999988...).
Decimal DecimalFromFloat(float value);

// The basic alphabet's letters in lower case; other bytes as they are, whatever the device's language.
std::string Lower(std::string_view text);
// Without the blanks (spaces, tabs, line ends) at either end.
std::string Trim(std::string_view text);

}  // namespace formats
}  // namespace engine
