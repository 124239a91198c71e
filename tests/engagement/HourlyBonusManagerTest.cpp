/*
 * Checks the timed ticket bonus from start-up to payment. The fixture installs a hand-stepped
 * device clock and the game settings, StartUp adds the manager and lets the server data arrive,
 * and Run moves the clock and the frames together. The stored collection time decides whether the
 * bonus is due, so a test that needs one writes it, in universal time, before StartUp. Payment is
 * then checked on the wallet, the daily mission count, the stored time and the analytics events.
 */
#include <gtest/gtest.h>

#include "core/CurrenciesManager.h"
#include "core/GameConfig.h"
#include "core/GlobalVars.h"
#include "core/ServerDataDownloader.h"
#include "core/StoreFixture.h"
#include "engagement/DailyMissionsManager.h"
#include "engagement/HourlyBonusManager.h"
#include "platform/digest.h"
#include "platform/headless/HeadlessAnalytics.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/log.h"
#include "platform/services.h"

namespace {

TEST(HourlyBonusManager, CountdownTextInMinutesAndSeconds) {
    struct Case {
        double remaining;
        const char* text;
    };
    // Fractions of a second are dropped, not rounded, so 3599.6 shows 59m 59s. There is no hour
    // field, which is why 7199.9 reads 119m 59s, and a negative time holds at zero.
    for (Case c : {Case{3599.6, "59m 59s"}, Case{427, "07m 07s"}, Case{0.4, "00m 00s"}, Case{-12, "00m 00s"},
                   Case{7199.9, "119m 59s"}}) {
        EXPECT_EQ(HourlyBonusManager::CountdownText(c.remaining), c.text) << c.remaining;
    }
}

// The bonus on a device two hours ahead of universal time, its clock stepped by hand.
class HourlyBonusTest : public StoreFixture {
  protected:
    engine::HeadlessDevice device{[] {
        engine::HeadlessDeviceSettings s;
        s.manualClock = true;
        s.utcOffsetMinutes = 120;
        return s;
    }()};
    HourlyBonusManager* bonus = nullptr;

    void SetUp() override {
        StoreFixture::SetUp();
        engine::Services::Set<engine::Device>(&device);
        // 10:00 on this device is 08:00 in universal time, the form in which the store keeps a
        // collection.
        device.UseManualClock(*engine::DateTime::FromParts(2026, 3, 1, 10, 0, 0));
        GameplayData gameplay;
        gameplay.hourly_bonus_time = 60;
        gameplay.hourly_bonus_reward = 5;
        Add<GameConfig>("GameConfig")->SetGameConfig(gameplay);
        Add<ServerDataDownloader>("ServerDataDownloader");
    }
    // Needs the stored collection time set beforehand. The manager stays unready until
    // dataLoadCompleted is set, and is ready within two frames after that.
    void StartUp() {
        bonus = Add<HourlyBonusManager>("HourlyBonusManager");
        engine.Step(0.016f);
        ASSERT_FALSE(bonus->isReady);  // waits for the settings
        ServerDataDownloader::Instance()->dataLoadCompleted = true;
        engine.Step(0.016f);
        engine.Step(0.016f);
        ASSERT_TRUE(bonus->isReady);
    }
    void Run(double seconds, double dt = 0.5) {
        // The small margin keeps rounding in t from adding a frame: 3599 seconds at 0.5 make 7198
        // frames. The clock moves before the step, so the frame runs at the new time.
        for (double t = 0; t < seconds - 1e-9; t += dt) {
            device.Advance(dt);
            engine.Step(static_cast<float>(dt));
        }
    }
};

TEST_F(HourlyBonusTest, ACollectionAtTenIsDueAgainJustAfterEleven) {
    store->bonusConsumeDateTimeAsStr = "2026/03/01 08:00:00";  // 10:00 on the device
    StartUp();
    EXPECT_EQ(bonus->totalBonusAmount, 5);
    EXPECT_FALSE(bonus->IsBonusAvailable());
    EXPECT_NEAR(bonus->bonusOpeningRemainingSeconds, 3600, 0.05);  // less the frame that counted it
    EXPECT_EQ(bonus->GetCountdownString(), "59m 59s");
    int told = 0;
    bonus->SetButtonListener([&] { ++told; });
    // About one second of the hour is left after this run, so the listener must still be silent.
    // The 1.5 seconds that follow cross the end.
    Run(3599.0);
    EXPECT_FALSE(bonus->IsBonusAvailable());
    EXPECT_EQ(told, 0);
    Run(1.5);
    EXPECT_TRUE(bonus->IsBonusAvailable());
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(bonus->countdownRunning);
    EXPECT_EQ(bonus->GetCountdownString(), "00m 00s");
}

TEST_F(HourlyBonusTest, NoCollectionOnRecordStartsAWholePeriodAndKeepsItInUniversalTime) {
    engine::Log::ClearRecent();
    StartUp();
    EXPECT_TRUE(engine::Log::Contains("reset time in start"));
    EXPECT_FALSE(bonus->IsBonusAvailable());
    EXPECT_NEAR(bonus->bonusOpeningRemainingSeconds, 3600, 0.05);
    EXPECT_EQ(store->bonusConsumeDateTimeAsStr, "2026/03/01 08:00:00");
}

TEST_F(HourlyBonusTest, AResumeReadsTheClockAgain) {
    store->bonusConsumeDateTimeAsStr = "2026/03/01 08:00:00";
    StartUp();
    // The clock moves without a frame, so the countdown can learn of the gap only from the resume:
    // 3600 - 600 leaves 3000 seconds, or 50m 00s.
    device.Advance(600);  // ten minutes in the background
    bonus->OnApplicationPause(false);
    EXPECT_EQ(bonus->GetCountdownString(), "50m 00s");
}

TEST_F(HourlyBonusTest, ALastCollectionLaterThanNowStartsThePeriodNow) {
    // Counted from this time the wait would be five hours, four ahead plus the period of one. The
    // period starts from now instead, and the record is rewritten to match.
    store->bonusConsumeDateTimeAsStr = "2026/03/01 12:00:00";  // four hours ahead of universal time
    StartUp();
    EXPECT_FALSE(bonus->IsBonusAvailable());
    EXPECT_NEAR(bonus->bonusOpeningRemainingSeconds, 3600, 0.05);
    EXPECT_EQ(store->bonusConsumeDateTimeAsStr, "2026/03/01 08:00:00");
}

TEST_F(HourlyBonusTest, ACollectionPaysOnceAndReportsItInOrder) {
    engine::HeadlessAnalytics analytics;
    engine::Services::Set<engine::Analytics>(&analytics);
    Add<GlobalVars>("GlobalVars")->bingoGameEnv = BingoGameEnv::live;
    Add<CurrenciesManager>("CurrenciesManager");
    Add<DailyMissionsManager>("DailyMissionsManager");
    HourlyBonusManager::configuredPlayerIdDigestKey = "test-key";
    store->playerID = "0123456789abcd";
    store->nBingoTickets = 10;
    store->bonusConsumeDateTimeAsStr = "2026/03/01 06:00:00";  // two hours ago
    StartUp();
    ASSERT_TRUE(bonus->IsBonusAvailable());
    int told = 0;
    bonus->SetButtonListener([&] { ++told; });
    // Drops whatever start-up sent, so that indexes 0 and 1 below belong to the collection.
    analytics.events.clear();

    EXPECT_TRUE(bonus->OnBonusCollected(100, 200, 5));
    EXPECT_FALSE(bonus->OnBonusCollected(100, 200, 5));  // a second tap finds nothing to collect

    EXPECT_EQ(store->nBingoTickets, 15);
    // One call in total, covering the registration, the payment and the refused second tap.
    EXPECT_EQ(told, 1);
    EXPECT_EQ(store->dailyMissionsData.dailyCollectedHourlyBonus, 1);
    EXPECT_EQ(store->bonusConsumeDateTimeAsStr, "2026/03/01 08:00:00");
    EXPECT_FALSE(bonus->IsBonusAvailable());
    ASSERT_EQ(analytics.EventNames(), (std::vector<std::string>{"hourly_bonus_collected", "earned_tickets"}));
    // The id restores the account, so only its keyed digest travels.
    using P = engine::AnalyticsParameter;
    EXPECT_EQ(analytics.events[0].parameters,
              (std::vector<P>{P::Text("Player_ID", engine::HmacSha256Hex("test-key", "0123456789abcd")),
                              P::Text("Bonus_Collected_Time", "01/03/2026"), P::Integer("amount_collected", 5)}));
    EXPECT_EQ(analytics.events[1].parameters,
              (std::vector<P>{P::Text("source", "hourly_bonus"), P::Integer("amount", 5)}));
}

}  // namespace
