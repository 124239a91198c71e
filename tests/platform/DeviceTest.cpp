#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/headless/HeadlessDevice.h"

using namespace engine;

TEST(HeadlessDeviceTest, SettingsFromJsonAndSetters) {
    HeadlessDeviceSettings settings;
    ASSERT_TRUE(json::FromText(R"({"uniqueIdentifier":"dev-1","screenWidth":2400,"screenHeight":1080,"dpi":400,
                                   "reachability":0,"safeAreaX":80,"safeAreaWidth":2240,"safeAreaHeight":1080})",
                               settings));
    HeadlessDevice d(settings);
    EXPECT_EQ(d.UniqueIdentifier(), "dev-1");
    EXPECT_EQ(d.ScreenWidth(), 2400);
    EXPECT_EQ(d.Dpi(), 400.0f);
    EXPECT_EQ(d.Reachability(), NetworkReachability::NotReachable);
    EXPECT_EQ(d.SafeArea().x, 80.0f);
    EXPECT_EQ(d.SafeArea().width, 2240.0f);
    d.SetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(d.Reachability(), NetworkReachability::ReachableViaCarrierDataNetwork);

    HeadlessDevice plain;
    EXPECT_EQ(plain.SafeArea().width, static_cast<float>(plain.ScreenWidth()));  // no notch: the whole screen
    EXPECT_EQ(plain.Platform(), RuntimePlatform::Other);
    EXPECT_EQ(plain.Orientation(), ScreenOrientation::Portrait);

    ASSERT_TRUE(json::FromText(R"({"platform":"Android","screenOrientation":3,"deviceOrientation":4})", settings));
    HeadlessDevice android(settings);
    EXPECT_EQ(android.Platform(), RuntimePlatform::Android);
    EXPECT_EQ(android.Orientation(), ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(android.PhysicalOrientation(), DeviceOrientation::LandscapeRight);
    android.SetPlatform("iOS");
    android.SetPhysicalOrientation(DeviceOrientation::FaceUp);
    EXPECT_EQ(android.Platform(), RuntimePlatform::IPhonePlayer);
    EXPECT_EQ(android.PhysicalOrientation(), DeviceOrientation::FaceUp);
}

TEST(HeadlessDeviceTest, BackgroundStayIsMeasuredOnTheMonotonicClock) {
    HeadlessDevice d;
    const DateTime start = *DateTime::FromParts(2024, 5, 1, 12, 0, 0);
    d.UseManualClock(start);
    d.Advance(10);
    EXPECT_EQ(d.LocalNow(), start.AddSeconds(10));

    d.GoToBackground();
    EXPECT_TRUE(d.InBackground());
    EXPECT_FALSE(d.HasFocus());
    d.Advance(120);
    d.SetWallClock(start - TimeSpan::FromHours(5));  // the player sets the device clock back
    d.ReturnFromBackground();
    EXPECT_FALSE(d.InBackground());
    EXPECT_TRUE(d.HasFocus());
    EXPECT_DOUBLE_EQ(d.LastBackgroundSeconds(), 120.0);
    EXPECT_LT(d.LocalNow(), start);  // the wall clock shows what the player set

    d.ReturnFromBackground();  // a second resume without a pause changes nothing
    EXPECT_DOUBLE_EQ(d.LastBackgroundSeconds(), 120.0);
}

TEST(HeadlessDeviceTest, RealClocksMoveForward) {
    HeadlessDevice d;
    const double a = d.MonotonicSeconds();
    const DateTime now = d.UtcNow();
    EXPECT_GE(d.MonotonicSeconds(), a);
    EXPECT_GT(now.Year(), 2020);

    // Moved ahead, as a script's stay in the background moves them: a stay measures what was advanced.
    d.GoToBackground();
    d.Advance(3600);
    d.ReturnFromBackground();
    EXPECT_GE(d.LastBackgroundSeconds(), 3600.0);
    EXPECT_LT(d.LastBackgroundSeconds(), 3660.0);
    EXPECT_GE(d.MonotonicSeconds() - a, 3600.0);
    EXPECT_GE(d.UtcNow(), now.AddSeconds(3600));
    EXPECT_LT(d.UtcNow(), now.AddSeconds(3660));
}

// A device clock moved past the calendar's end (a long stay in the background, a clock set far ahead)
// stops at its last moment: every date form still writes a four-digit year, and no sum overflows.
TEST(HeadlessDeviceTest, AClockPastYear9999StopsAtTheCalendarsEnd) {
    HeadlessDeviceSettings settings;
    settings.utcOffsetMinutes = -120;
    HeadlessDevice d(settings);
    d.Advance(1e13);  // about 317,000 years
    EXPECT_EQ(d.LocalNow(), DateTime::Latest());
    EXPECT_EQ(formats::FormatDateTime(d.UtcNow(), formats::kServerTime), "9999/12/31 23:59:59");
    d.Advance(1e300);
    EXPECT_EQ(d.LocalNow(), DateTime::Latest());
    EXPECT_EQ(DateTime::Latest().AddDays(1), DateTime::Latest());
    EXPECT_EQ(DateTime{}.AddSeconds(-1), DateTime{});
    EXPECT_EQ(TimeSpan::FromSeconds(1e300).ticks, std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(TimeSpan::FromSeconds(-1e300).ticks, std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(TimeSpan::FromSeconds(std::nan("")).ticks, 0);
    EXPECT_EQ(*DateTime::FromParts(9999, 12, 31, 23, 59, 59) + TimeSpan{9'999'999}, DateTime::Latest());
}
