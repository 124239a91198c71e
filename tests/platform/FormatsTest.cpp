/*
 * Pins the exact text forms of dates, time spans, numbers and money, and the arithmetic beneath
 * them. Values are formatted to a fixed text and texts are parsed back to values, followed by near
 * misses that must be refused. The parsers return an optional, so a bad text gives an empty result
 * that cannot be mistaken for a zero or a default date.
 */
#include <gtest/gtest.h>

#include "platform/formats.h"

using namespace engine;
using namespace engine::formats;

namespace {

// Dereferences the optional unchecked, so it may be given only real dates; the cases for
// impossible dates call FromParts directly.
DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) { return *DateTime::FromParts(y, mo, d, h, mi, s); }

}  // namespace

TEST(DateTimeTest, FieldsRoundTripAcrossTheCalendar) {
    for (auto [y, m, d] :
         {std::tuple{1, 1, 1}, {1970, 1, 1}, {2000, 2, 29}, {2016, 2, 22}, {2024, 12, 31}, {9999, 12, 31}}) {
        DateTime dt = At(y, m, d, 23, 59, 58);
        EXPECT_EQ(dt.Year(), y);
        EXPECT_EQ(dt.Month(), m);
        EXPECT_EQ(dt.Day(), d);
        EXPECT_EQ(dt.Hour(), 23);
        EXPECT_EQ(dt.Minute(), 59);
        EXPECT_EQ(dt.Second(), 58);
    }
    EXPECT_EQ(At(1970, 1, 1).ToUnixSeconds(), 0.0);
    // 16,853 days of 86,400 seconds plus 51,742 seconds for 14:22:22 make 1456150942.
    EXPECT_EQ(DateTime::FromUnixSeconds(1456150942).ticks, At(2016, 2, 22, 14, 22, 22).ticks);
    EXPECT_EQ(At(2016, 2, 22).DayOfWeek(), 1);  // a Monday
    EXPECT_FALSE(DateTime::FromParts(2023, 2, 29));
    EXPECT_FALSE(DateTime::FromParts(2024, 13, 1));
    EXPECT_FALSE(DateTime::FromParts(2024, 1, 1, 24));
    EXPECT_EQ((At(2024, 3, 1) - At(2024, 2, 28)).TotalDays(), 2.0);
}

TEST(DateTimeTest, FixedFormsFormatAndParseExactly) {
    const DateTime dt = At(2016, 2, 2, 14, 5, 9);
    EXPECT_EQ(FormatDateTime(dt, kServerTime), "2016/02/02 14:05:09");
    EXPECT_EQ(FormatDateTime(dt, kDashed), "2016-02-02 14:05:09");
    EXPECT_EQ(FormatDateTime(dt, kDayMonthYear), "02/02/2016");
    EXPECT_EQ(FormatDateTime(At(2016, 2, 22, 14, 22, 22), kInvariantGeneral), "2/22/2016 2:22:22 PM");
    // The 12-hour clock has no hour 0: 00:05 is written as 12:05 AM, and noon as 12:00 PM.
    EXPECT_EQ(FormatDateTime(At(2016, 2, 22, 0, 5, 0), kInvariantGeneral), "2/22/2016 12:05:00 AM");
    EXPECT_EQ(FormatDateTime(At(2016, 2, 22, 12, 0, 0), kInvariantGeneral), "2/22/2016 12:00:00 PM");

    EXPECT_EQ(ParseDateTime("2016/02/02 14:05:09", kServerTime), dt);
    EXPECT_EQ(ParseDateTime("2016-02-02 14:05:09", kDashed), dt);
    EXPECT_EQ(ParseDateTime("2/22/2016 2:22:22 PM", kInvariantGeneral), At(2016, 2, 22, 14, 22, 22));
    EXPECT_EQ(ParseDateTime("2/22/2016 12:05:00 AM", kInvariantGeneral), At(2016, 2, 22, 0, 5, 0));
    EXPECT_EQ(ParseDateTime("31/12/2023", kDayMonthYear), At(2023, 12, 31));

    // The fixed form refuses a one-digit month, a day or hour out of range, a missing time, a
    // trailing character and the wrong separator.
    for (const char* bad : {"2016/2/02 14:05:09", "2016/02/30 10:00:00", "2016/02/02 24:00:00", "2016/02/02",
                            "2016/02/02 14:05:09x", "", "2016-02-02 14:05:09"})
        EXPECT_FALSE(ParseDateTime(bad, kServerTime)) << bad;
    EXPECT_FALSE(ParseDateTime("2/22/2016 13:22:22 PM", kInvariantGeneral));
    EXPECT_FALSE(ParseDateTime("12/31/2023", kDayMonthYear));  // month 31
}

TEST(DateTimeTest, GeneralReadingAcceptsTheBackendForms) {
    const DateTime expected = At(2016, 2, 22, 14, 22, 22);
    // With the year last, the month comes first. A trailing Z and outer spaces are accepted.
    for (const char* text :
         {"2016/02/22 14:22:22", "2016-02-22 14:22:22", "2016-02-22T14:22:22", "2016-02-22T14:22:22Z",
          "2/22/2016 2:22:22 PM", "02/22/2016 14:22:22", " 2016-02-22 14:22:22 "})
        EXPECT_EQ(ParseDateTimeGeneral(text), expected) << text;
    EXPECT_EQ(ParseDateTimeGeneral("2016-02-22"), At(2016, 2, 22));
    EXPECT_EQ(ParseDateTimeGeneral("2016-02-22 14:22"), At(2016, 2, 22, 14, 22, 0));
    EXPECT_EQ(ParseDateTimeGeneral("2016-02-22 14:22:22.5")->ticks, expected.ticks + TimeSpan::kTicksPerSecond / 2);
    // 22/02/2016 fails because 22 would be the month. An offset such as +01:00 is refused;
    // ignoring it would shift the time by an hour unnoticed.
    for (const char* bad : {"", "null", "22/02/2016 14:22:22", "2016-02-22 14:22:22+01:00", "2016-13-01", "2016/02-22",
                            "16-02-22 10:00:00", "2/22/2016 14:22:22 AM"})
        EXPECT_FALSE(ParseDateTimeGeneral(bad)) << bad;
}

TEST(TimeSpanTest, ConstantAndCustomForms) {
    EXPECT_EQ(FormatTimeSpan(TimeSpan::FromParts(0, 1, 2, 3)), "01:02:03");
    EXPECT_EQ(FormatTimeSpan(TimeSpan::FromParts(1, 2, 3, 4)), "1.02:03:04");
    EXPECT_EQ(FormatTimeSpan(-TimeSpan::FromParts(0, 0, 0, 5)), "-00:00:05");
    EXPECT_EQ(FormatTimeSpan(TimeSpan::FromParts(0, 0, 0, 1, 500)), "00:00:01.5000000");
    // A custom form shows only the fields it names: hh is the hour within the day, so 2 days and 3
    // hours give 03, not 51.
    EXPECT_EQ(FormatTimeSpan(TimeSpan::FromParts(2, 3, 4, 5), "hh:mm:ss"), "03:04:05");
    EXPECT_EQ(FormatTimeSpan(TimeSpan::FromParts(2, 3, 4, 5), "d.hh:mm:ss"), "2.03:04:05");
    EXPECT_EQ(FormatTimeSpan(TimeSpan::FromParts(0, 0, 4, 5), "mm:ss"), "04:05");

    EXPECT_EQ(ParseTimeSpan("01:02:03"), TimeSpan::FromParts(0, 1, 2, 3));
    EXPECT_EQ(ParseTimeSpan("1.02:03:04"), TimeSpan::FromParts(1, 2, 3, 4));
    EXPECT_EQ(ParseTimeSpan("-00:00:05"), -TimeSpan::FromParts(0, 0, 0, 5));
    // A bare number counts days, and two fields are hours and minutes, not minutes and seconds.
    EXPECT_EQ(ParseTimeSpan("3"), TimeSpan::FromParts(3, 0, 0, 0));
    EXPECT_EQ(ParseTimeSpan("10:30"), TimeSpan::FromParts(0, 10, 30, 0));
    EXPECT_EQ(ParseTimeSpan("00:00:01.25"), TimeSpan::FromParts(0, 0, 0, 1, 250));
    for (const char* bad : {"", "24:00:00", "1:60", "1.2.3", "ab:cd", "1:02:03:04"})
        EXPECT_FALSE(ParseTimeSpan(bad)) << bad;
    // The text form reads back to the same span.
    const TimeSpan odd{123456789012345};
    EXPECT_EQ(ParseTimeSpan(FormatTimeSpan(odd)), odd);
}

TEST(NumberTextTest, RoundHalfToEven) {
    // Ties go to the even neighbour: 1.5 and 2.5 both give 2. The last pair does not pin the sign,
    // since -0.0 compares equal to 0.0.
    for (auto [in, out] : {std::pair{0.5, 0.0},
                           {1.5, 2.0},
                           {2.5, 2.0},
                           {3.5, 4.0},
                           {-2.5, -2.0},
                           {-3.5, -4.0},
                           {720.5, 720.0},
                           {2.4999, 2.0},
                           {2.5001, 3.0},
                           {-0.4, -0.0}})
        EXPECT_EQ(RoundHalfToEven(in), out) << in;
    EXPECT_EQ(RoundHalfToEvenInt(1053.5), 1054);
}

TEST(NumberTextTest, InvariantTextsReadBack) {
    EXPECT_EQ(FormatInt(-42), "-42");
    // Texts are as short as reading back allows: 0.1 stays short, 0.30000000000000004 needs all
    // its digits. Plain digits give way to an exponent between 123456789012345 and 1e15, and
    // between 0.0001 and 0.00001.
    for (auto [v, text] : {std::pair{1.25, "1.25"},
                           {0.1, "0.1"},
                           {100.0, "100"},
                           {-3.5, "-3.5"},
                           {1e15, "1E+15"},
                           {123456789012345.0, "123456789012345"},
                           {0.0001, "0.0001"},
                           {0.00001, "1E-05"},
                           {0.30000000000000004, "0.30000000000000004"},
                           {0.0, "0"}})
        EXPECT_EQ(FormatDouble(v), text) << text;
    EXPECT_EQ(FormatFloat(1.1f), "1.1");
    EXPECT_EQ(FormatFloat(1e7f), "1E+07");
    EXPECT_EQ(FormatFloat(1234567.0f), "1234567");
    for (double v : {3.14159, -2.0e-7, 6.02214076e23, 405.255}) EXPECT_EQ(ParseDouble(FormatDouble(v)), v);

    EXPECT_EQ(ParseInt(" 12 "), 12);
    EXPECT_EQ(ParseInt("+7"), 7);
    EXPECT_EQ(ParseInt("-2147483648"), INT32_MIN);
    // One above the 32-bit maximum gives no value instead of wrapping round; the 64-bit parser
    // takes it.
    EXPECT_FALSE(ParseInt("2147483648"));
    EXPECT_EQ(ParseInt64("2147483648"), 2147483648LL);
    EXPECT_EQ(ParseDouble("1.5"), 1.5);
    EXPECT_EQ(ParseDouble(".5"), 0.5);
    EXPECT_EQ(ParseFloat("-2.25"), -2.25f);
    // 1e999 is too large for a double and is refused, not turned into infinity.
    for (const char* bad : {"", "1,5", "1.5.2", "abc", "12abc", "inf", "nan", "+-1", "1e999"})
        EXPECT_FALSE(ParseDouble(bad)) << bad;
    EXPECT_FALSE(ParseInt("1.0"));
}

TEST(Formats, MoneyTexts) {
    using engine::formats::FormatN2;
    // Half cents go up here, unlike in RoundHalfToEven, and by their decimal digits: 1.005 is
    // stored slightly below that value, so rounding the raw binary number would give 1.00.
    for (auto [value, text] :
         {std::pair{4.9, "4.90"}, std::pair{1234.5, "1,234.50"}, std::pair{0.005, "0.01"}, std::pair{1.005, "1.01"},
          std::pair{-2.5, "-2.50"}, std::pair{999999.999, "1,000,000.00"}})
        EXPECT_EQ(FormatN2(value), text) << value;
    // The value is units divided by ten to the power of scale, with trailing zeros kept: 3.00 is
    // 300 at scale 2.
    const auto d = engine::formats::ParseDecimal("3.00");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->units, 300);
    EXPECT_EQ(d->scale, 2);
    for (const char* bad : {"", ".", "1.", "1,5", "abc", "1.1234567890"})
        EXPECT_FALSE(engine::formats::ParseDecimal(bad)) << bad;
    // 0.7f is stored as roughly 0.69999999, so the result has to follow its short decimal form to
    // give 7 at scale 1.
    const auto seven = engine::formats::DecimalFromFloat(0.7f);
    EXPECT_EQ(seven.units, 7);
    EXPECT_EQ(seven.scale, 1);
}
