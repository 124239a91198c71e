/*
 * Turns dates, time spans and numbers into text and back, with fixed rules that take nothing from
 * the user's language settings. Dates are tick counts from 0001-01-01; calendar fields are worked
 * out through day numbers counted from 1970. The date parsers collect their fields first and hand
 * them to one builder, which settles the 12-hour clock and checks the ranges. Parsers trim blanks,
 * must use up the whole text and return nullopt otherwise. Number formatting starts from the
 * shortest digits that read back as the same value, and the two-decimal form goes on from that
 * text through a scaled integer.
 */
#include "platform/formats.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace engine {
namespace {

constexpr std::int64_t kUnixEpochDays = 719162;  // days from 0001-01-01 to 1970-01-01

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so a leap day falls at the end of its year; January and
    // February belong to the year before.
    y -= m <= 2;
    // An era is 400 years, or 146097 days. The shift by 399 makes the division round down for
    // negative years.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Days since March 1: (153 * month + 2) / 5 gives the days before a month, so April (1) gives
    // 31 and May (2) gives 61.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01: year 1969, era 4, yoe 369, doy 306, doe 135080, and 4 * 146097 + 135080 -
    // 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
    int year;
    int month;
    int day;
};

// The inverse of DaysFromCivil, through the same March-based years and 400-year eras.
Civil CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The three corrections take out the leap days, so that dividing by 365 cannot slip into a
    // neighbouring year. Day 0 has doe 135080, which gives (135080 - 92 + 3 - 0) / 365 = 369.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    // Turns the March-based month back: 0 to 9 are March to December, 10 and 11 are January and
    // February, which the return line moves into the next calendar year.
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

// The division drops the time of day; the subtraction moves the count from year 1 to the 1970 base
// that CivilFromDays expects.
Civil CivilOf(const DateTime& dt) { return CivilFromDays(dt.ticks / TimeSpan::kTicksPerDay - kUnixEpochDays); }

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month must be 1 to 12, since it indexes the table directly.
int DaysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// The width is a minimum: a longer number is kept whole, never cut.
std::string Padded(std::int64_t value, int width) {
    std::string s = std::to_string(value);
    if (static_cast<int>(s.size()) < width) s.insert(0, width - s.size(), '0');
    return s;
}

// Length of the run of `c` starting at `i`.
std::size_t RunLength(std::string_view p, std::size_t i) {
    // Starts at 1, so the caller must pass a valid index, and the pattern loops that step by the
    // result always move forward.
    std::size_t n = 1;
    while (i + n < p.size() && p[i + n] == p[i]) ++n;
    return n;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads between minDigits and maxDigits digits at `pos`.
bool ReadDigits(std::string_view text, std::size_t& pos, int minDigits, int maxDigits, int& out) {
    // Takes as many digits as allowed. Callers ask for at most 8, which an int holds. On failure
    // `out` keeps its value but `pos` may have moved, so callers give up the whole parse.
    int value = 0;
    int n = 0;
    while (n < maxDigits && pos < text.size() && IsDigit(text[pos])) {
        value = value * 10 + (text[pos] - '0');
        ++pos;
        ++n;
    }
    if (n < minDigits) return false;
    out = value;
    return true;
}

// Folds ASCII letters only, so the result does not depend on the locale.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
        if (x != y) return false;
    }
    return true;
}

// The result points into the caller's text and lives no longer than it.
std::string_view TrimView(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

// Fields gathered by a parse before they are checked together.
struct Fields {
    // The defaults stand in for fields a pattern does not mention: a time-only pattern gives a
    // time on 0001-01-01.
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    std::int64_t fractionTicks = 0;
    int ampm = -1;  // -1 none, 0 AM, 1 PM
    // Set by an 'h' in the pattern; it limits the hour to 1 to 12 even without a marker.
    bool twelveHour = false;
};

std::optional<DateTime> Build(const Fields& f) {
    int hour = f.hour;
    if (f.ampm >= 0) {
        if (hour < 1 || hour > 12) {
            // A 24-hour clock with an AM/PM marker only makes sense for hours the marker agrees with.
            if (f.twelveHour || hour > 23 || (hour >= 13 && f.ampm == 0)) return std::nullopt;
            // So "0:30 AM" and "15:30 PM" keep their hour, while "0:30 PM" and "15:30 AM" are
            // refused.
            if (hour == 0 && f.ampm == 1) return std::nullopt;
        } else {
            // 12 wraps to 0 before the PM half is added: 12 AM is 0, 12 PM is 12, 3 PM is 15.
            hour = hour % 12 + (f.ampm == 1 ? 12 : 0);
        }
    } else if (f.twelveHour && (hour < 1 || hour > 12)) {
        return std::nullopt;
    }
    auto dt = DateTime::FromParts(f.year, f.month, f.day, hour, f.minute, f.second);
    if (!dt) return std::nullopt;
    // The fraction is added last because FromParts goes no finer than milliseconds, while the
    // parsed fraction is in ticks.
    return DateTime{dt->ticks + f.fractionTicks};
}

// Reads digits as a fraction of a second, up to 7 digits kept.
std::int64_t ReadFraction(std::string_view text, std::size_t& pos) {
    std::int64_t ticks = 0;
    int n = 0;
    while (pos < text.size() && IsDigit(text[pos])) {
        // Digits past the seventh are consumed but dropped, not rounded, so a longer fraction does
        // not fail the parse.
        if (n < 7) {
            ticks = ticks * 10 + (text[pos] - '0');
            ++n;
        }
        ++pos;
    }
    // Scales a short fraction up to ticks: "5" becomes 5000000, half a second.
    while (n < 7) {
        ticks *= 10;
        ++n;
    }
    return ticks;
}

// Reads an optional AM/PM marker after optional blanks.
bool ReadAmPm(std::string_view text, std::size_t& pos, int& ampm) {
    // Works on a copy, so `pos` stays before the blanks when no marker follows.
    std::size_t p = pos;
    while (p < text.size() && text[p] == ' ') ++p;
    if (p + 2 <= text.size()) {
        std::string_view m = text.substr(p, 2);
        if (EqualsIgnoreCase(m, "AM") || EqualsIgnoreCase(m, "PM")) {
            ampm = EqualsIgnoreCase(m, "PM") ? 1 : 0;
            pos = p + 2;
            return true;
        }
    }
    return false;
}

}  // namespace

TimeSpan TimeSpan::FromSeconds(double seconds) {
    // Rounds to the nearest tick; plain truncation would lose one whenever the product falls just
    // short of a whole number.
    const double ticks = std::round(seconds * static_cast<double>(kTicksPerSecond));
    // Only NaN differs from itself; it counts as no time at all, as converting it to an integer is
    // undefined.
    if (!(ticks == ticks)) return {0};
    // 2^63 is exact as a double; the largest int64 is not.
    constexpr double kLimit = 9223372036854775808.0;
    if (ticks >= kLimit) return {std::numeric_limits<std::int64_t>::max()};
    // -2^63 itself fits an int64, so this test is strict while the upper one is not.
    if (ticks < -kLimit) return {std::numeric_limits<std::int64_t>::min()};
    return {static_cast<std::int64_t>(ticks)};
}

// Results are held between tick 0 and Latest() instead of wrapping or failing.
DateTime DateTime::AddSeconds(double s) const {
    const TimeSpan span = TimeSpan::FromSeconds(s);
    // Compared before adding, so that the sum cannot overflow.
    if (span.ticks > 0 && span.ticks > Latest().ticks - ticks) return Latest();
    // Negates `ticks`, not the span: the span may be the smallest int64, which has no positive
    // counterpart.
    if (span.ticks < 0 && span.ticks < -ticks) return DateTime{0};
    return *this + span;
}

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                                            int millisecond) {
    // The month is tested before the day, since DaysInMonth may only be called with a valid month.
    // Second 60 is refused, so leap seconds cannot be expressed.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour < 0 ||
        hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 || millisecond > 999)
        return std::nullopt;
    // Moves the 1970-based day number to the year 1 base: 1970-01-01 gives 0 + 719162.
    const std::int64_t days =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kUnixEpochDays;
    return DateTime{days * TimeSpan::kTicksPerDay + TimeSpan::FromParts(0, hour, minute, second, millisecond).ticks};
}

DateTime DateTime::FromUnixSeconds(double seconds) {
    return DateTime{kUnixEpochDays * TimeSpan::kTicksPerDay} + TimeSpan::FromSeconds(seconds);
}

double DateTime::ToUnixSeconds() const {
    // Times before 1970 come out negative.
    return static_cast<double>(ticks - kUnixEpochDays * TimeSpan::kTicksPerDay) / TimeSpan::kTicksPerSecond;
}

int DateTime::Year() const { return CivilOf(*this).year; }
int DateTime::Month() const { return CivilOf(*this).month; }
int DateTime::Day() const { return CivilOf(*this).day; }
// Sunday is 0: day number 0 gives (0 + 1) % 7 = 1, a Monday, and day number 6 gives 0.
int DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<int>((ticks / TimeSpan::kTicksPerDay + 1) % 7);
}

namespace formats {

// Takes the pattern one run of equal letters at a time; the run's length is the minimum width.
// Other characters are copied as they are, and there is no escape for writing a pattern letter
// literally.
std::string FormatDateTime(DateTime value, std::string_view pattern) {
    const Civil c = CivilOf(value);
    std::string out;
    for (std::size_t i = 0; i < pattern.size();) {
        const char ch = pattern[i];
        const std::size_t n = RunLength(pattern, i);
        const int w = static_cast<int>(n);
        switch (ch) {
            case 'y': out += Padded(c.year, w); break;
            case 'M': out += Padded(c.month, w); break;
            case 'd': out += Padded(c.day, w); break;
            case 'H': out += Padded(value.Hour(), w); break;
            // Hours 0 and 12 both show as 12; 13 shows as 1.
            case 'h': out += Padded(value.Hour() % 12 == 0 ? 12 : value.Hour() % 12, w); break;
            case 'm': out += Padded(value.Minute(), w); break;
            case 's': out += Padded(value.Second(), w); break;
            case 'f': {
                // Padded to all seven digits first, then cut: 0.0512 s is "0512000", and "fff"
                // shows "051". Cutting instead of rounding means the seconds never need a carry.
                const std::string frac = Padded(value.ticks % TimeSpan::kTicksPerSecond, 7);
                out += frac.substr(0, std::min<std::size_t>(n, 7));
                break;
            }
            case 't': out += value.Hour() < 12 ? (n == 1 ? "A" : "AM") : (n == 1 ? "P" : "PM"); break;
            default: out.append(n, ch); break;
        }
        i += n;
    }
    return out;
}

// Walks pattern and text side by side, one run of pattern letters at a time. The fields are only
// range-checked together in Build, since a day's limit depends on the month and year.
std::optional<DateTime> ParseDateTime(std::string_view text, std::string_view pattern) {
    text = TrimView(text);
    Fields f;
    std::size_t pos = 0;
    for (std::size_t i = 0; i < pattern.size();) {
        const char ch = pattern[i];
        const std::size_t n = RunLength(pattern, i);
        // A single letter takes one or two digits, a doubled one needs exactly two: "M" reads both
        // "3" and "12", "MM" needs "03".
        const int minDigits = n >= 2 ? 2 : 1;
        bool ok = true;
        switch (ch) {
            case 'y': ok = ReadDigits(text, pos, n >= 4 ? 4 : 1, n >= 4 ? 4 : 2, f.year); break;
            case 'M': ok = ReadDigits(text, pos, minDigits, 2, f.month); break;
            case 'd': ok = ReadDigits(text, pos, minDigits, 2, f.day); break;
            case 'H': ok = ReadDigits(text, pos, minDigits, 2, f.hour); break;
            case 'h':
                ok = ReadDigits(text, pos, minDigits, 2, f.hour);
                f.twelveHour = true;
                break;
            case 'm': ok = ReadDigits(text, pos, minDigits, 2, f.minute); break;
            case 's': ok = ReadDigits(text, pos, minDigits, 2, f.second); break;
            case 'f': {
                const std::size_t start = pos;
                f.fractionTicks = ReadFraction(text, pos);
                // The text must have exactly as many fraction digits as the pattern has letters,
                // though ReadFraction itself would take more.
                ok = pos - start == n;
                break;
            }
            case 't': {
                // The marker's own blank belongs to the pattern, so read it directly here.
                if (pos + 2 <= text.size() &&
                    (EqualsIgnoreCase(text.substr(pos, 2), "AM") || EqualsIgnoreCase(text.substr(pos, 2), "PM"))) {
                    f.ampm = EqualsIgnoreCase(text.substr(pos, 2), "PM") ? 1 : 0;
                    pos += 2;
                } else {
                    ok = false;
                }
                break;
            }
            default:
                // Literals must match one for one, so two blanks in the pattern need two in the
                // text.
                for (std::size_t k = 0; k < n && ok; ++k) ok = pos < text.size() && text[pos++] == ch;
                break;
        }
        if (!ok) return std::nullopt;
        i += n;
    }
    // Leftover text fails the parse: a date followed by a time does not match a date-only pattern.
    if (pos != text.size()) return std::nullopt;
    return Build(f);
}

// Tells the field order from the text: "2024-3-4" is year first, "3/4/2024 1:05 PM" is March 4 at
// 13:05. A time is optional, but needs at least hour and minute.
std::optional<DateTime> ParseDateTimeGeneral(std::string_view text) {
    text = TrimView(text);
    Fields f;
    std::size_t pos = 0;
    int a = 0, b = 0, c = 0;
    const std::size_t firstStart = pos;
    if (!ReadDigits(text, pos, 1, 4, a)) return std::nullopt;
    // Exactly four leading digits mean a year.
    const bool yearFirst = pos - firstStart == 4;
    if (pos >= text.size()) return std::nullopt;
    const char sep = text[pos];
    if (sep != '/' && sep != '-' && sep != '.') return std::nullopt;
    ++pos;
    if (!ReadDigits(text, pos, 1, 2, b)) return std::nullopt;
    // Both separators must be the same, so "2024-03/04" is refused.
    if (pos >= text.size() || text[pos] != sep) return std::nullopt;
    ++pos;
    const std::size_t thirdStart = pos;
    if (!ReadDigits(text, pos, 1, yearFirst ? 2 : 4, c)) return std::nullopt;
    if (yearFirst) {
        f.year = a, f.month = b, f.day = c;
    } else {
        // A year in last place needs four digits; a short one is refused, not guessed.
        if (pos - thirdStart != 4) return std::nullopt;
        f.month = a, f.day = b, f.year = c;  // invariant order: month first
    }
    if (pos < text.size()) {
        if (text[pos] == 'T' && yearFirst) {
            ++pos;
        } else if (text[pos] == ' ') {
            while (pos < text.size() && text[pos] == ' ') ++pos;
        } else {
            return std::nullopt;
        }
        if (!ReadDigits(text, pos, 1, 2, f.hour)) return std::nullopt;
        if (pos >= text.size() || text[pos] != ':') return std::nullopt;
        ++pos;
        if (!ReadDigits(text, pos, 2, 2, f.minute)) return std::nullopt;
        if (pos < text.size() && text[pos] == ':') {
            ++pos;
            if (!ReadDigits(text, pos, 2, 2, f.second)) return std::nullopt;
            if (pos < text.size() && text[pos] == '.') {
                ++pos;
                if (pos >= text.size() || !IsDigit(text[pos])) return std::nullopt;
                f.fractionTicks = ReadFraction(text, pos);
            }
        }
        // The result is ignored because the marker is optional; other text left here fails the end
        // check below.
        ReadAmPm(text, pos, f.ampm);
        // The Z is only skipped: the time is kept as written, with no zone conversion.
        if (pos < text.size() && text[pos] == 'Z' && yearFirst) ++pos;
    }
    if (pos != text.size()) return std::nullopt;
    return Build(f);
}

std::string FormatTimeSpan(TimeSpan value) {
    std::string out;
    // Adding 1 before negating keeps the smallest int64 from overflowing: -5 becomes 4, then 5.
    std::uint64_t t =
        value.ticks < 0 ? static_cast<std::uint64_t>(-(value.ticks + 1)) + 1 : static_cast<std::uint64_t>(value.ticks);
    if (value.ticks < 0) out += '-';
    const std::uint64_t days = t / TimeSpan::kTicksPerDay;
    if (days > 0) out += std::to_string(days) + ".";
    out += Padded(static_cast<std::int64_t>(t / TimeSpan::kTicksPerHour % 24), 2) + ":" +
           Padded(static_cast<std::int64_t>(t / TimeSpan::kTicksPerMinute % 60), 2) + ":" +
           Padded(static_cast<std::int64_t>(t / TimeSpan::kTicksPerSecond % 60), 2);
    const std::uint64_t frac = t % TimeSpan::kTicksPerSecond;
    // Days and fraction appear only when not zero, the fraction always with seven digits: 1 day, 2
    // hours and half a second is "1.02:00:00.5000000".
    if (frac != 0) out += "." + Padded(static_cast<std::int64_t>(frac), 7);
    return out;
}

// Writes the size of the span without its sign. Hours wrap at 24, so a pattern without 'd' drops
// whole days: 25 hours as "hh:mm" gives "01:00".
std::string FormatTimeSpan(TimeSpan value, std::string_view pattern) {
    const std::int64_t t = value.ticks < 0 ? -value.ticks : value.ticks;
    std::string out;
    for (std::size_t i = 0; i < pattern.size();) {
        const char ch = pattern[i];
        const std::size_t n = RunLength(pattern, i);
        const int w = static_cast<int>(n);
        switch (ch) {
            case 'd': out += Padded(t / TimeSpan::kTicksPerDay, w); break;
            case 'h': out += Padded(t / TimeSpan::kTicksPerHour % 24, w); break;
            case 'm': out += Padded(t / TimeSpan::kTicksPerMinute % 60, w); break;
            case 's': out += Padded(t / TimeSpan::kTicksPerSecond % 60, w); break;
            case 'f': out += Padded(t % TimeSpan::kTicksPerSecond, 7).substr(0, std::min<std::size_t>(n, 7)); break;
            default: out.append(n, ch); break;
        }
        i += n;
    }
    return out;
}

std::optional<TimeSpan> ParseTimeSpan(std::string_view text) {
    text = TrimView(text);
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    std::size_t pos = 0;
    int first = 0;
    if (!ReadDigits(text, pos, 1, 8, first)) return std::nullopt;
    std::int64_t days = 0;
    int hours = 0, minutes = 0, seconds = 0;
    std::int64_t fraction = 0;
    if (pos == text.size()) {
        // A bare number means days: "7" is a week, while "7:00" is seven hours.
        days = first;
    } else {
        if (text[pos] == '.') {
            days = first;
            ++pos;
            if (!ReadDigits(text, pos, 1, 2, hours)) return std::nullopt;
        } else {
            hours = first;
        }
        // Hours never stand alone: "1.5" is refused, "1.5:00" is one day and five hours.
        if (pos >= text.size() || text[pos] != ':') return std::nullopt;
        ++pos;
        if (!ReadDigits(text, pos, 1, 2, minutes)) return std::nullopt;
        if (pos < text.size() && text[pos] == ':') {
            ++pos;
            if (!ReadDigits(text, pos, 1, 2, seconds)) return std::nullopt;
            if (pos < text.size() && text[pos] == '.') {
                ++pos;
                if (pos >= text.size() || !IsDigit(text[pos])) return std::nullopt;
                fraction = ReadFraction(text, pos);
            }
        }
        // Fields do not carry over: "25:00" is refused and has to be written "1.1:00".
        if (pos != text.size() || hours > 23 || minutes > 59 || seconds > 59) return std::nullopt;
    }
    TimeSpan span{TimeSpan::FromParts(days, hours, minutes, seconds).ticks + fraction};
    // The sign is applied to the finished sum, so it covers days, time and fraction alike.
    return negative ? -span : span;
}

double RoundHalfToEven(double value) {
    if (!std::isfinite(value)) return value;
    const double floor = std::floor(value);
    const double diff = value - floor;
    if (diff > 0.5) return floor + 1.0;
    if (diff < 0.5) return floor;
    // An exact half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4. For -2.5 the floor is
    // -3, which is odd, so the result is -2.
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

std::int64_t RoundHalfToEvenInt(double value) {
    const double r = RoundHalfToEven(value);
    // The bounds are -2^63 and 2^63; casting a value outside them would be undefined. The negated
    // test also catches NaN, which ends up at the maximum.
    if (!(r >= -9.2233720368547758e18 && r < 9.2233720368547758e18))
        return r < 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(r);
}

std::string FormatInt(std::int64_t value) { return std::to_string(value); }

namespace {

// The general number form over the shortest round-trip digits: plain notation while the decimal
// exponent is in (-5, precision), scientific "d.dddE+XX" otherwise.
template <class F>
std::string FormatGeneral(F value, int precision) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    char buf[64];
    // Runs on the type itself, not on a widened double, so the float 0.1f gives the digit 1 and
    // not the long tail of its double value.
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    std::string sci(buf, res.ptr);
    std::string sign;
    if (sci[0] == '-') {
        sign = "-";
        sci.erase(0, 1);
    }
    const std::size_t e = sci.find('e');
    std::string digits = sci.substr(0, e);
    digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
    const int exponent = std::stoi(sci.substr(e + 1));
    std::string out;
    // The precision only picks the notation and cuts no digits: with 15, the double 1.5e15 becomes
    // "1.5E+15".
    if (exponent >= precision || exponent <= -5) {
        out = digits.substr(0, 1);
        if (digits.size() > 1) out += "." + digits.substr(1);
        out += exponent < 0 ? "E-" : "E+";
        out += Padded(exponent < 0 ? -exponent : exponent, 2);
    } else if (exponent < 0) {
        // For 0.00012 the digits are "12" and the exponent -4, so three zeros go after the point.
        out = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else {
        const std::size_t intDigits = static_cast<std::size_t>(exponent) + 1;
        // For 1200 the digits are "12" and the exponent 3: four whole digits, two of them filled
        // with zeros.
        if (digits.size() <= intDigits) {
            out = digits + std::string(intDigits - digits.size(), '0');
        } else {
            out = digits.substr(0, intDigits) + "." + digits.substr(intDigits);
        }
    }
    return sign + out;
}

template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    text = TrimView(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // from_chars takes a minus but no plus, so the plus is stripped by hand; without this test
        // "+-5" would pass as -5.
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    T value{};
    auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    // Overflow and trailing characters both fail, so "12px" gives nothing, not 12.
    if (res.ec != std::errc() || res.ptr != text.data() + text.size()) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars also reads "inf" and "nan"; they are refused here.
        if (!std::isfinite(value)) return std::nullopt;
    }
    return value;
}

}  // namespace

// Exponent form starts at 1e15 for a double and at 1e7 for a float.
std::string FormatDouble(double value) { return FormatGeneral(value, 15); }
std::string FormatFloat(float value) { return FormatGeneral(value, 7); }

std::optional<std::int64_t> ParseInt64(std::string_view text) { return ParseNumber<std::int64_t>(text); }

std::optional<int> ParseInt(std::string_view text) { return ParseNumber<int>(text); }

std::optional<double> ParseDouble(std::string_view text) { return ParseNumber<double>(text); }

std::optional<float> ParseFloat(std::string_view text) { return ParseNumber<float>(text); }

std::string FormatN2(double value) {
    // Below 1e16 the cents stay under 1e18 and fit an int64; larger and non-finite values use the
    // general form.
    if (!std::isfinite(value) || std::fabs(value) >= 1e16) return FormatDouble(value);
    // Rounded on the shortest decimal text of the value, so 1.005 (written so) gives 1.01.
    const std::optional<Decimal> exact = ParseDecimal(FormatDouble(std::fabs(value)));
    std::int64_t cents = 0;
    if (exact && exact->scale <= 2) {
        cents = exact->units;
        // Fills up to two decimals: 2.5 is units 25 with scale 1, so 250 cents.
        for (int i = exact->scale; i < 2; ++i) cents *= 10;
    } else if (exact) {
        std::int64_t divisor = 1;
        for (int i = 2; i < exact->scale; ++i) divisor *= 10;
        // Halves round away from zero, as the sign was taken off before: 2.675 is units 2675 with
        // divisor 10, so 267 + 1 = 268 cents.
        cents = exact->units / divisor + (exact->units % divisor * 2 >= divisor ? 1 : 0);
    } else {
        // ParseDecimal refuses exponent text and long fractions such as that of 1/3; these are
        // rounded in binary.
        cents = static_cast<std::int64_t>(std::llround(std::fabs(value) * 100.0));
    }
    const std::string whole = std::to_string(cents / 100);
    std::string out;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // A comma goes where the digits left are a multiple of three: "1234567" becomes
        // "1,234,567".
        if (i > 0 && (whole.size() - i) % 3 == 0) out += ',';
        out += whole[i];
    }
    const std::int64_t fraction = cents % 100;
    out += '.';
    out += static_cast<char>('0' + fraction / 10);
    out += static_cast<char>('0' + fraction % 10);
    // No minus when the value rounds to zero: -0.001 gives "0.00".
    return (value < 0 && cents != 0 ? "-" : "") + out;
}

double Decimal::ToDouble() const {
    // Through the text, so the value is the double nearest to the decimal.
    std::string digits = std::to_string(units < 0 ? -units : units);
    if (scale > 0) {
        // Makes sure a digit stands before the point: units 5 with scale 3 become "0005", then
        // "0.005".
        if (digits.size() <= static_cast<std::size_t>(scale))
            digits.insert(0, static_cast<std::size_t>(scale) + 1 - digits.size(), '0');
        digits.insert(digits.size() - static_cast<std::size_t>(scale), ".");
    }
    double value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return units < 0 ? -value : value;
}

std::optional<Decimal> ParseDecimal(std::string_view text) {
    text = TrimView(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    if (whole.empty() && fraction.empty()) return std::nullopt;
    // A point needs digits after it but none before: ".5" is read, "5." is not.
    if (point != std::string_view::npos && fraction.empty()) return std::nullopt;
    // Eighteen digits always fit an int64, so the loop below cannot overflow. Leading zeros count
    // towards the limit.
    if (fraction.size() > 9 || whole.size() + fraction.size() > 18) return std::nullopt;
    Decimal d;
    for (std::string_view part : {whole, fraction})
        for (char c : part) {
            if (c < '0' || c > '9') return std::nullopt;
            d.units = d.units * 10 + (c - '0');
        }
    // Trailing zeros are kept: "1.50" is units 150 with scale 2.
    d.scale = static_cast<int>(fraction.size());
    if (negative) d.units = -d.units;
    return d;
}

// Goes through seven-digit text, so 0.1f becomes exactly 0.1: mantissa "1", exponent -1, scale 1.
// Zero and non-finite values give a default Decimal.
Decimal DecimalFromFloat(float value) {
    if (!std::isfinite(value) || value == 0) return {};
    char buf[32];
    // Seven significant digits, then the trailing zeros dropped.
    std::snprintf(buf, sizeof buf, "%.6e", static_cast<double>(value));
    const std::string sci = buf;
    const std::size_t e = sci.find('e');
    std::string mantissa = sci.substr(0, e);
    const int exponent = std::stoi(sci.substr(e + 1));
    const bool negative = mantissa[0] == '-';
    if (negative) mantissa.erase(0, 1);
    mantissa.erase(std::remove(mantissa.begin(), mantissa.end(), '.'), mantissa.end());
    while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();
    // mantissa digits d0 d1 ... with the point after d0, times 10^exponent.
    int scale = static_cast<int>(mantissa.size()) - 1 - exponent;
    // A negative scale means whole-number zeros are missing: 1200 has mantissa "12" and exponent
    // 3, so scale -2, and two zeros are added.
    if (scale < 0) {
        mantissa.append(static_cast<std::size_t>(-scale), '0');
        scale = 0;
    }
    // The same limits as in ParseDecimal, which also keep stoll in range; values too small or too
    // large for them, such as 1e-10, give a default Decimal.
    if (scale > 9 || mantissa.size() > 18) return {};
    Decimal d{std::stoll(mantissa), scale};
    if (negative) d.units = -d.units;
    return d;
}

// Changes ASCII letters only; the bytes of UTF-8 letters beyond ASCII pass through unchanged.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Returns a copy, so the result may outlive the text passed in, unlike that of TrimView.
std::string Trim(std::string_view text) { return std::string(TrimView(text)); }

}  // namespace formats
}  // namespace engine
