/*
 * Checks a clock that starts from the device's time, asks a backend for the real time and then
 * advances by itself. The fixture replaces network and device with fakes: replies are scripted
 * before the clock is started, and device time moves only when a test advances it. Stepping the
 * engine delivers replies and drives the retries, so the tests count sent requests to see when the
 * clock asks again. Background stays and failed replies are the main cases.
 */
#include <gtest/gtest.h>

#include "core/GlobalVars.h"
#include "core/ServerTimeManager.h"
#include "platform/frame.h"
#include "platform/headless/FakeHttpClient.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/sequencer.h"
#include "platform/services.h"

using namespace engine;

namespace {

// Dereferences the result unchecked, so pass only dates and times that exist.
DateTime At(int y, int mo, int d, int h, int mi, int s) { return *DateTime::FromParts(y, mo, d, h, mi, s); }

// The text goes into the JSON unescaped, so it must not contain quotes or backslashes.
std::string TimeReply(const std::string& info) {
    return R"({"status":200,"message":"server time","info":")" + info + "\"}";
}

class ServerClockTest : public ::testing::Test {
  protected:
    Engine engine;
    FakeHttpClient http;
    HeadlessDevice device;
    ServerTimeManager* clock = nullptr;

    void SetUp() override {
        device.UseManualClock(At(2026, 3, 1, 8, 0, 0));
        Services::Set<HttpClient>(&http);
        Services::Set<Device>(&device);
        // This setting is static: it is filled in before the GlobalVars object is created and
        // reset in TearDown, so that it does not leak into the next test.
        GlobalVars::configured.devBaseURL = "http://backend.test/";
        engine.CreateObject("GlobalVars")->AddComponent<GlobalVars>();
    }
    void TearDown() override {
        Services::Clear();
        GlobalVars::configured = {};
    }
    // Kept out of SetUp so that a test can script its replies before the clock sends its first
    // request.
    void StartClock() { clock = engine.CreateObject("ServerTimeManager")->AddComponent<ServerTimeManager>(); }
    // Frames of `dt` seconds, the device clock moving with them.
    void Run(int frames, float dt = 0.1f) {
        // The device moves before each frame, so code running in that frame sees a device time
        // that already includes dt.
        for (int i = 0; i < frames; ++i) {
            device.Advance(dt);
            engine.Step(dt);
        }
    }
    // The device time passes without frames in between, as in a real suspension. The two steps let
    // the clock handle the pause and the resume, and add only 0.032 s of frame time.
    void StayInBackground(double seconds) {
        device.GoToBackground();
        engine.PostPause(true);
        engine.Step(0.016f);
        device.Advance(seconds);
        device.ReturnFromBackground();
        engine.PostPause(false);
        engine.Step(0.016f);
    }
};

TEST_F(ServerClockTest, StartsFromTheDeviceThenTakesTheBackendTimeAndAdvancesByFrames) {
    http.ScriptOnce("getServerTime", FakeReply::Text(TimeReply("2026/05/10 12:00:00"), 2));
    StartClock();
    engine.Step(0.0f);  // first frame: device time, request sent
    EXPECT_FALSE(clock->isReady);
    EXPECT_EQ(clock->GetServerTimeString(), "2026/03/01 08:00:00");
    ASSERT_EQ(http.CountSent("getServerTime"), 1);
    EXPECT_EQ(http.Sent()[0].url, "http://backend.test/Api_2/getServerTime");
    EXPECT_EQ(http.Sent()[0].method, HttpMethod::Get);

    // Frames of zero length let the reply arrive without advancing the clock, so the backend time
    // can be compared exactly.
    Run(3, 0.0f);
    ASSERT_TRUE(clock->isReady);
    EXPECT_EQ(clock->GetServerTimeString(), "2026/05/10 12:00:00");
    Run(50, 0.1f);
    EXPECT_NEAR((clock->serverTime - At(2026, 5, 10, 12, 0, 0)).TotalSeconds(), 5.0, 0.01);
    // The clock follows real time, not the game's time scale.
    engine.SetTimeScale(0.5f);
    // Ten frames are 1 s of real time but only 0.5 s of scaled time, so the total must be 6.0 and
    // not 5.5.
    Run(10, 0.1f);
    EXPECT_NEAR((clock->serverTime - At(2026, 5, 10, 12, 0, 0)).TotalSeconds(), 6.0, 0.01);
}

// Each case answers the first request badly and the later ones well, then expects exactly one
// retry and a ready clock.
TEST_F(ServerClockTest, FailuresNullAndUnreadableTimesAreAskedAgainOneRealSecondLater) {
    struct Case {
        const char* what;
        FakeReply reply;
    } cases[] = {
        {"connection error", FakeReply::ConnectionError()},
        {"protocol error", FakeReply::Status(500, "oops")},
        {"null", FakeReply::Null()},
        {"empty", FakeReply::Text("")},
        {"unreadable", FakeReply::Text(TimeReply("not a time"))},
    };
    for (Case& c : cases) {
        http.ClearScripts();
        http.ClearSent();
        http.ScriptOnce("getServerTime", c.reply);
        http.Script("getServerTime", FakeReply::Text(TimeReply("2026/05/10 12:00:00")));
        // The clock of the previous case is removed, and the step lets that happen before a new
        // one starts, so its requests cannot mix with this case's count.
        if (clock) clock->object().Destroy();
        engine.Step(0.0f);
        StartClock();
        engine.SetTimeScale(0.1f);  // the retry waits real time
        Run(5, 0.1f);               // the failed reply arrives; the retry is due one second later
        EXPECT_FALSE(clock->isReady) << c.what;
        EXPECT_EQ(http.CountSent("getServerTime"), 1) << c.what;
        // By now 1.3 s of real time have passed but only 0.13 s of scaled time, so a retry that
        // followed the time scale would not have been sent yet.
        Run(8, 0.1f);
        EXPECT_EQ(http.CountSent("getServerTime"), 2) << c.what;
        Run(3, 0.1f);
        EXPECT_TRUE(clock->isReady) << c.what;
        engine.SetTimeScale(1);
    }
}

// A backend that keeps failing is asked after 1, 2, 4, 8 and 16 seconds, then every 30 seconds.
TEST_F(ServerClockTest, FailuresInARowBackOffUpToThirtySeconds) {
    http.Script("getServerTime", FakeReply::ConnectionError());
    StartClock();
    std::vector<int> sentAtTenths;
    int sent = 0;
    // 130 s of frames are enough: the seven waits checked below add up to 91 s.
    for (int tenth = 0; tenth < 1300; ++tenth) {
        Run(1, 0.1f);
        if (http.CountSent("getServerTime") != sent) {
            sent = http.CountSent("getServerTime");
            sentAtTenths.push_back(tenth);
        }
    }
    // The loop below reads the first eight entries, so a shorter list must stop the test here.
    ASSERT_GE(sentAtTenths.size(), 8u);
    std::vector<int> waits;
    // Rounds tenths to whole seconds, so a few frames of delay do not matter: a gap of 12 tenths
    // gives (12 + 5) / 10 = 1.
    for (std::size_t i = 1; i < 8; ++i) waits.push_back((sentAtTenths[i] - sentAtTenths[i - 1] + 5) / 10);
    EXPECT_EQ(waits, (std::vector<int>{1, 2, 4, 8, 16, 30, 30}));
    EXPECT_FALSE(clock->isReady);
}

TEST_F(ServerClockTest, BackgroundStayJumpsTheClockOnTheMonotonicMeasureAndAsksAgain) {
    http.Script("getServerTime", FakeReply::Text(TimeReply("2026/05/10 12:00:00"), 1000));
    StartClock();
    engine.Step(0.0f);
    const DateTime before = clock->serverTime;
    StayInBackground(120);
    // The jump is counted from the device's own time in March; a reply arriving in between would
    // have moved the clock to May. The tolerance covers the two short frames.
    EXPECT_NEAR((clock->serverTime - before).TotalSeconds(), 120.0, 0.05);
    EXPECT_EQ(http.CountSent("getServerTime"), 2);
    EXPECT_FALSE(clock->gamePaused);
    EXPECT_FALSE(clock->deviceClockWentBack);

    // The player sets the wall clock back an hour while away: the stay is still the real 30 s.
    const DateTime beforeSecond = clock->serverTime;
    device.GoToBackground();
    engine.PostPause(true);
    engine.Step(0.016f);
    device.Advance(30);
    // The wall clock changes in the middle of the stay, so the helper cannot be used. Measured by
    // the wall clock, the stay would come out as 30 - 3600 = -3570 s.
    device.SetWallClock(device.LocalNow().AddSeconds(-3600));
    device.ReturnFromBackground();
    engine.PostPause(false);
    engine.Step(0.016f);
    EXPECT_NEAR((clock->serverTime - beforeSecond).TotalSeconds(), 30.0, 0.05);
    EXPECT_TRUE(clock->deviceClockWentBack);
}

TEST_F(ServerClockTest, ReturnCancelsThePendingRetryAndAsksAtOnce) {
    http.ScriptOnce("getServerTime", FakeReply::ConnectionError());
    http.Script("getServerTime", FakeReply::Text(TimeReply("2026/05/10 12:00:00")));
    StartClock();
    Run(2, 0.016f);  // failed; retry due in a second
    ASSERT_TRUE(engine.sequencer().IsRunning(ServerTimeManager::DELAYED_REQUEST_ID));
    StayInBackground(5);
    EXPECT_FALSE(engine.sequencer().IsRunning(ServerTimeManager::DELAYED_REQUEST_ID));
    EXPECT_EQ(http.CountSent("getServerTime"), 2);
    Run(2, 0.016f);
    EXPECT_TRUE(clock->isReady);
    // 1.6 s is longer than the one-second retry wait, so a retry that had survived the return
    // would show up as a third request.
    Run(100, 0.016f);
    EXPECT_EQ(http.CountSent("getServerTime"), 2);
}

// A client reload kills every timed sequence; a clock that has not heard the backend yet asks again.
TEST_F(ServerClockTest, RetryKilledByAKillAllIsRearmed) {
    http.ScriptOnce("getServerTime", FakeReply::ConnectionError());
    http.Script("getServerTime", FakeReply::Text(TimeReply("2026/05/10 12:00:00")));
    StartClock();
    Run(2, 0.016f);
    engine.sequencer().KillAll(false);
    // Three frames last under 0.05 s, so the clock must ask again promptly after the kill and not
    // wait out a full second.
    Run(3, 0.016f);
    EXPECT_TRUE(clock->isReady);
}

}  // namespace
