/*
 * Checks the rules behind rewarded videos without a store screen: who may watch, how many views a
 * day are left, when a daily cycle starts and ends, and in what order ads are loaded. The fixtures
 * put settings and saved values in place, add the manager and step the engine, since start-up
 * happens in its first frame. Server time comes from a function the tests supply, so cycle
 * boundaries can be hit to the second. Results are read from the player's store, the manager's
 * reset times and pending flags, the log and the ad calls.
 */
#include "core/GlobalVars.h"
#include "core/ServerDataDownloader.h"
#include "core/StoreFixture.h"
#include "platform/headless/HeadlessAds.h"
#include "platform/log.h"
#include "platform/services.h"
#include "store/InAppPurchasingManager.h"
#include "store/RewardedAdsManager.h"
#include "store/RewardedVideosManager.h"

using namespace std::chrono;

namespace {

using Video = RewardedVideosManager::RewardedVideo;

// Has no downloaded settings, so each test sets the kinds it uses with SetKindSettings. The ads
// manager is marked as initialised by hand, which lets the availability rules be tested without an
// ad service.
class Videos : public StoreFixture {
  protected:
    RewardedVideosManager* videos = nullptr;
    RewardedAdsManager* adsManager = nullptr;
    void SetUp() override {
        StoreFixture::SetUp();
        adsManager = Add<RewardedAdsManager>("RewardedAdsManager");
        adsManager->isInitialized = true;
        videos = Add<RewardedVideosManager>("videos");
    }
};

// Each row closes at most one gate, so a failure names the rule that broke. The level rule
// includes its limit: level 4 is refused for a required 5, and level 5 is accepted.
TEST_F(Videos, AvailabilityGates) {
    struct Case {
        const char* name;
        bool enabled, forPayers;
        int requiredLevel;
        bool payer;
        int level;
        bool adsInitialized;
        bool available;
    };
    const Case cases[] = {
        {"open", true, false, 0, false, 1, true, true},
        {"disabled", false, false, 0, false, 1, true, false},
        {"ads not initialised", true, false, 0, false, 1, false, false},
        {"payer not allowed", true, false, 0, true, 1, true, false},
        {"payer allowed", true, true, 0, true, 1, true, true},
        {"below required level", true, false, 5, false, 4, true, false},
        {"at required level", true, false, 5, false, 5, true, true},
    };
    for (const Case& c : cases) {
        // One manager serves all rows, so each row sets every input again and nothing carries over
        // from the row before.
        videos->SetKindSettings(Video::FreeCoins, {c.enabled, c.forPayers, c.requiredLevel, 3});
        store->payer = c.payer;
        store->level = c.level;
        adsManager->isInitialized = c.adsInitialized;
        EXPECT_EQ(videos->IsRewardedVideoAvailable(Video::FreeCoins), c.available) << c.name;
    }
    // A raw number in place of a named kind gives false instead of reading some other kind's
    // settings.
    EXPECT_FALSE(videos->IsRewardedVideoAvailable(static_cast<Video>(7)));
}

// The limits are counted separately: one view used leaves powerups at 1 of 2 but ends tickets at 1
// of 1.
TEST_F(Videos, DailyLimitPerKind) {
    videos->SetKindSettings(Video::PlayWithPowerups, {true, true, 0, 2});
    videos->SetKindSettings(Video::FreeTickets, {true, true, 0, 1});
    store->rewardedVideosCountData.playWithPowerups = 1;
    store->rewardedVideosCountData.freeTickets = 1;
    EXPECT_TRUE(videos->HasRewardedVideosLeft(Video::PlayWithPowerups));
    EXPECT_FALSE(videos->HasRewardedVideosLeft(Video::FreeTickets));
    EXPECT_FALSE(videos->HasRewardedVideosLeft(static_cast<Video>(3)));

    videos->RewardedVideoUsed(Video::PlayWithPowerups);
    EXPECT_EQ(store->rewardedVideosCountData.playWithPowerups, 2);
    EXPECT_TRUE(videos->dataSubmitPending);  // sent like the others: a later login must not give it back
    EXPECT_FALSE(videos->HasRewardedVideosLeft(Video::PlayWithPowerups));
    // The count may therefore exceed the limit, 2 of 1 here, and code that works out the remaining
    // views can't assume otherwise.
    videos->RewardedVideoUsed(Video::FreeTickets);  // past the limit: counted all the same
    EXPECT_EQ(store->rewardedVideosCountData.freeTickets, 2);
    EXPECT_EQ(videos->GetRewardedVideosUsed(Video::FreeTickets), 2);
    EXPECT_EQ(videos->GetRewardedVideosLimit(Video::FreeTickets), 1);
}

// With nothing loaded, the callback runs inside the call and the ad service is not asked at all.
// With a loaded video, the answer comes some frames later. Callers must cope with both, and each
// show gives one answer.
TEST_F(Videos, ShowReportsFalseAtOnceWhenNotLoaded) {
    engine::HeadlessAds ads;
    engine::Services::Set<engine::Ads>(&ads);
    std::vector<bool> results;
    videos->ShowPlayWithPowerupsRewardedVideo([&](bool earned) { results.push_back(earned); });
    EXPECT_EQ(results, (std::vector<bool>{false}));
    EXPECT_TRUE(ads.calls.empty());

    // The service is started directly and powerups alone are loaded, so the free coins check shows
    // that readiness is kept per kind.
    ads.Initialize(nullptr);
    engine.Step(0.016f);
    adsManager->LoadPlayWithPowerupsRewardedAd();
    engine.Step(0.016f);
    ASSERT_TRUE(videos->IsRewardedVideoLoaded(Video::PlayWithPowerups));
    EXPECT_FALSE(videos->IsRewardedVideoLoaded(Video::FreeCoins));
    videos->ShowPlayWithPowerupsRewardedVideo([&](bool earned) { results.push_back(earned); });
    // Still the one result from before: showing a loaded video does not answer within the call.
    EXPECT_EQ(results.size(), 1u);
    for (int i = 0; i < 5; ++i) engine.Step(0.016f);
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
}

// From 24 hours up the text shows days, hours and minutes; below that, hours, minutes and seconds.
// 26 h 3 min becomes 1d 02h 03m, and a time already past shows as zero.
TEST_F(Videos, DebuggerString) {
    videos->SetKindSettings(Video::PlayWithPowerups, {true, true, 0, 5});
    store->rewardedVideosCountData.playWithPowerups = 2;
    const sys_seconds now = sys_days{year{2026} / 1 / 1};
    videos->serverTime = [now] { return now; };
    struct Case {
        seconds left;
        const char* text;
    };
    for (Case c : {Case{hours{26} + minutes{3}, "videos: 2/5\ncycle finish: 1d 02h 03m"},
                   Case{hours{24}, "videos: 2/5\ncycle finish: 1d 00h 00m"},
                   Case{hours{3} + minutes{4} + seconds{5}, "videos: 2/5\ncycle finish: 3h 04m 05s"},
                   Case{-seconds{10}, "videos: 2/5\ncycle finish: 0h 00m 00s"}}) {
        // Set directly and read without stepping the engine, so no cycle check can replace the
        // value in between.
        videos->playWithPowerupsNextResetTime = now + c.left;
        EXPECT_EQ(videos->GetPlayWithPowerupsDebuggerString(), c.text);
    }
}

// The free-coins cycle on a server clock the test moves, from a daily start at 12:00.
class FreeCoinsCycle : public StoreFixture {
  protected:
    RewardedVideosManager* videos = nullptr;
    sys_seconds now = sys_days{year{2026} / 3 / 10} + hours{10};
    // How often the button listener has been called.
    int told = 0;

    // The saved start and the count go into the store before the first frame, where start-up reads
    // them. The clock must be in place by then too, because the cycle is worked out from it.
    void StartAt(const std::string& savedStart, int watched = 0) {
        AdsData coins;
        coins.enabled = 1;
        coins.ads_limit = 3;
        coins.ads_start_time = "12:00";
        Add<ServerDataDownloader>("ServerDataDownloader")->free_coins_rewvideo = coins;
        store->freeCoinsTime = savedStart;
        store->rewardedVideosCountData.freeCoins = watched;
        videos = Add<RewardedVideosManager>("videos");
        videos->serverTime = [this] { return now; };
        videos->SetButtonListener([this] { ++told; });
        engine.Step(0.016f);
    }
    // Moves the server clock and the engine by one second per step, so the manager's periodic
    // check keeps pace with the server time.
    void Run(seconds span) {
        for (seconds s{0}; s < span; s += seconds{1}) {
            now += seconds{1};
            engine.Step(1);
        }
    }
};

// At 10:00 the latest 12:00 was yesterday's, so the cycle runs from 9 March 12:00 to 10 March
// 12:00 and has two hours left. The new start is written to the store and marked for sending.
TEST_F(FreeCoinsCycle, AFirstCycleStartsAtTheLastStartTimeAndEndsAtTheNext) {
    StartAt("");
    EXPECT_EQ(store->freeCoinsTime, "2026/03/09 12:00:00");
    EXPECT_TRUE(videos->dataSubmitPending);
    EXPECT_TRUE(videos->freeCoinsResetSubmitPending);
    EXPECT_EQ(videos->freeCoinsNextResetTime, sys_days{year{2026} / 3 / 10} + hours{12});
    EXPECT_EQ(videos->GetFreeCoinsCountdownString(), "2h 00m 00s");
}

// Whole days are taken off, so the time of day stays 13:00 and is not moved to the configured
// 12:00.
TEST_F(FreeCoinsCycle, ASavedStartAheadOfTheServerLosesADay) {
    StartAt("2026/03/10 13:00:00");  // three hours ahead
    EXPECT_EQ(store->freeCoinsTime, "2026/03/09 13:00:00");
    EXPECT_TRUE(videos->freeCoinsResetSubmitPending);
}

TEST_F(FreeCoinsCycle, TheCountResetsOnceTheCycleIsPastAndTheButtonIsTold) {
    StartAt("2026/03/09 12:00:00", 3);
    EXPECT_FALSE(videos->freeCoinsResetSubmitPending);  // a saved start in the past stays
    EXPECT_FALSE(videos->HasRewardedVideosLeft(Video::FreeCoins));
    Run(hours{2});  // at exactly 12:00 the cycle is not over yet
    EXPECT_EQ(store->rewardedVideosCountData.freeCoins, 3);
    EXPECT_EQ(told, 0);
    // At 12:00:02 the old cycle is over. The new one starts at 12:00:00, not at the moment of the
    // check, which is why 23h 59m 58s remain and the cycles don't drift.
    Run(seconds{2});
    EXPECT_EQ(store->rewardedVideosCountData.freeCoins, 0);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(store->freeCoinsTime, "2026/03/10 12:00:00");
    EXPECT_TRUE(videos->freeCoinsResetSubmitPending);
    EXPECT_EQ(videos->GetFreeCoinsCountdownString(), "23h 59m 58s");
}

// The listener is called when the count becomes equal to the limit: 2 of 3 is silent, 3 of 3 tells
// it, and 4 of 3 is silent again.
TEST_F(FreeCoinsCycle, TheButtonIsToldWhenTheViewsLandOnTheLimit) {
    StartAt("2026/03/09 12:00:00", 1);
    videos->RewardedVideoUsed(Video::FreeCoins);
    EXPECT_EQ(told, 0);
    videos->RewardedVideoUsed(Video::FreeCoins);
    EXPECT_EQ(told, 1);
    videos->RewardedVideoUsed(Video::FreeCoins);  // past the limit: counted, not told again
    EXPECT_EQ(store->rewardedVideosCountData.freeCoins, 4);
    EXPECT_EQ(told, 1);
}

// Every kind's cycle at start-up, on a server clock at 2026-03-10 10:00.
class KindCycles : public StoreFixture {
  protected:
    RewardedVideosManager* videos = nullptr;
    sys_seconds now = sys_days{year{2026} / 3 / 10} + hours{10};
    static constexpr sys_days kDay0 = sys_days{year{2026} / 3 / 10};

    static AdsData Settings(const std::string& startTime, int enabled = 1) {
        AdsData d;
        d.enabled = enabled;
        d.ads_limit = 3;
        d.ads_start_time = startTime;
        return d;
    }
    // Can be called more than once in a test: the downloader and the ads manager are reused if
    // they exist. A test that wants its own ads manager adds it beforehand, and it is then not
    // marked as initialised here.
    void Start(AdsData coins, AdsData tickets, AdsData powerups, float firstCheckIn = 0) {
        ServerDataDownloader* downloader = ServerDataDownloader::Instance();
        if (!downloader) downloader = Add<ServerDataDownloader>("ServerDataDownloader");
        downloader->free_coins_rewvideo = coins;
        downloader->free_tickets_rewvideo = tickets;
        downloader->free_powerups_rewvideo = powerups;
        if (!RewardedAdsManager::Instance()) Add<RewardedAdsManager>("RewardedAdsManager")->isInitialized = true;
        videos = Add<RewardedVideosManager>("videos");
        videos->serverTime = [this] { return now; };
        // Seconds until the first periodic check. A value above the 0.016 s frame lets a test see
        // what start-up alone has set.
        videos->cycleCheckTimer = firstCheckIn;
        engine.Step(0.016f);
    }
};

// With the clock at 10:00, a start at 00:00 has passed today, so the cycle runs until midnight.
// One at 12:00 has not, so the cycle began yesterday and ends in two hours. All three kinds agree
// when they have no saved start.
TEST_F(KindCycles, StartAndNextResetFromTheStartTimeOfDay) {
    struct Case {
        const char* startTime;
        sys_seconds start, next;
    };
    for (Case c : {Case{"00:00", kDay0, kDay0 + days{1}}, Case{"12:00", kDay0 - hours{12}, kDay0 + hours{12}}}) {
        // Start-up saves the starts it works out, so without clearing them the second round would
        // continue the first round's cycles.
        store->freeCoinsTime = store->freeTicketsTime = store->playWithPowerupsTime = "";
        Start(Settings(c.startTime), Settings(c.startTime), Settings(c.startTime));
        for (auto [start, next] :
             {std::pair{videos->freeCoinsStartTime, videos->freeCoinsNextResetTime},
              std::pair{videos->freeTicketsStartTime, videos->freeTicketsNextResetTime},
              std::pair{videos->playWithPowerupsStartTime, videos->playWithPowerupsNextResetTime}}) {
            EXPECT_EQ(start, c.start) << c.startTime;
            EXPECT_EQ(next, c.next) << c.startTime;
        }
        EXPECT_TRUE(videos->freeTicketsResetSubmitPending && videos->playWithPowerupsResetSubmitPending);
        // The manager is removed before the next round adds another, so two of them never work on
        // the same store.
        videos->object().Destroy();
        engine.Step(0.016f);
    }
}

// The same saved start, 10:37, ends differently by kind: tickets at the next 12:00, an hour and 23
// minutes later, coins at 12:00 on the following day. At 12:30 the tickets cycle is already past,
// so the first check is held back to keep it from being reset before it is read.
TEST_F(KindCycles, FreeTicketsEndTheirCycleWithinADayOfItsStart) {
    store->freeCoinsTime = store->freeTicketsTime = "2026/03/10 10:37:00";
    now = sys_days{year{2026} / 3 / 10} + hours{12} + minutes{30};
    Start(Settings("12:00"), Settings("12:00"), Settings("12:00", 0), 0.5f);
    EXPECT_EQ(videos->freeTicketsNextResetTime, kDay0 + hours{12});  // the same day as the start
    EXPECT_EQ(videos->freeCoinsNextResetTime, kDay0 + days{1} + hours{12});
    EXPECT_FALSE(videos->freeCoinsResetSubmitPending || videos->freeTicketsResetSubmitPending);
}

// Each kind gets a different bad value, and one must not spoil the others. The tickets start goes
// back from 12 March to 11 March, still ahead of the clock, and then to 10 March 09:00, which has
// begun.
TEST_F(KindCycles, BadInputIsLoggedAndHandledPerKind) {
    engine::Log::ClearRecent();
    store->freeCoinsTime = "not a date";
    store->freeTicketsTime = "2026/03/12 09:00:00";  // two days and 23 hours ahead
    store->rewardedVideosCountData.freeCoins = 2;
    store->rewardedVideosCountData.freeTickets = 2;
    store->rewardedVideosCountData.playWithPowerups = 1;
    Start(Settings("12:00"), Settings("09:00"), Settings("25:99"));
    // An unreadable cycle text counts as none: a new cycle, the count kept.
    EXPECT_EQ(store->freeCoinsTime, "2026/03/09 12:00:00");
    EXPECT_EQ(store->rewardedVideosCountData.freeCoins, 2);
    // A start ahead steps back by days until it has begun.
    EXPECT_EQ(store->freeTicketsTime, "2026/03/10 09:00:00");
    EXPECT_TRUE(videos->freeTicketsResetSubmitPending);
    // No time of day: the kind is not offered and its cycle left alone.
    EXPECT_FALSE(videos->IsRewardedVideoAvailable(Video::PlayWithPowerups));
    EXPECT_TRUE(videos->IsRewardedVideoAvailable(Video::FreeCoins));
    EXPECT_EQ(store->playWithPowerupsTime, "");
    EXPECT_TRUE(engine::Log::Contains("unreadable"));
    EXPECT_TRUE(engine::Log::Contains("more than a day ahead"));
    EXPECT_TRUE(engine::Log::Contains("no time of day"));
}

// Start-up gives a disabled kind no reset time, but it does clear the count and mark it for
// sending, leaving the saved start as it was.
TEST_F(KindCycles, ADisabledKindGetsNoCycleUntilTheFirstCheckResetsIt) {
    store->rewardedVideosCountData.playWithPowerups = 2;
    store->playWithPowerupsTime = "2026/03/10 00:00:00";
    auto* downloader = Add<ServerDataDownloader>("ServerDataDownloader");
    downloader->free_powerups_rewvideo = Settings("06:00", 0);
    videos = Add<RewardedVideosManager>("videos");
    videos->serverTime = [this] { return now; };
    videos->cycleCheckTimer = 0.5f;  // the start-up alone first
    engine.Step(0.016f);
    EXPECT_EQ(videos->playWithPowerupsNextResetTime, sys_seconds{});
    EXPECT_EQ(store->rewardedVideosCountData.playWithPowerups, 0);
    EXPECT_TRUE(videos->playWithPowerupsResetSubmitPending);
    EXPECT_EQ(store->playWithPowerupsTime, "2026/03/10 00:00:00");
    // Brings the first check due. A reset time left at its zero value lies far in the past, so the
    // cycle counts as over and a new one starts at the latest 06:00, even though the kind is
    // disabled.
    engine.Step(0.5f);
    EXPECT_EQ(store->playWithPowerupsTime, "2026/03/10 06:00:00");
    EXPECT_EQ(videos->playWithPowerupsNextResetTime, kDay0 + days{1} + hours{6});
}

// The clock stands exactly at the end of the cycle, which does not count as past, so start-up
// leaves all three views used. That makes the later reset the work of the periodic check.
TEST_F(KindCycles, AFreeTicketsResetSavesTheRecordAtOnce) {
    store->freeTicketsTime = "2026/03/09 10:00:00";
    store->rewardedVideosCountData.freeTickets = 3;
    Start(Settings("10:00", 0), Settings("10:00"), Settings("10:00", 0));
    EXPECT_FALSE(videos->HasRewardedVideosLeft(Video::FreeTickets));
    // Taken after start-up, so that writes made there don't count as the save expected from the
    // reset.
    const int writesBefore = static_cast<int>(settings.writes.size());
    now += hours{1};  // past 10:00
    // 70 frames of 0.016 s are 1.12 s, enough for the periodic check to come round.
    for (int i = 0; i < 70; ++i) engine.Step(0.016f);
    EXPECT_EQ(store->rewardedVideosCountData.freeTickets, 0);
    EXPECT_EQ(store->freeTicketsTime, "2026/03/10 10:00:00");
    EXPECT_GT(static_cast<int>(settings.writes.size()), writesBefore);
}

// The service takes three frames to answer, so after the single frame in Start nothing but the
// initialise call has been made. Then powerups load before tickets, and coins are left out because
// they are disabled.
TEST_F(KindCycles, FirstLoadsWaitForTheServiceAndTakeTheEnabledKindsInOrder) {
    engine::HeadlessAds ads;
    ads.settings.answerFrames = 3;
    engine::Services::Set<engine::Ads>(&ads);
    RewardedAdsManager::configured = {"dev", "coins", "tickets", "powerups", "kw"};
    Add<GlobalVars>("GlobalVars")->bingoGameEnv = BingoGameEnv::live;
    // Added before Start, which would otherwise create one already marked as initialised and skip
    // the wait being tested.
    Add<RewardedAdsManager>("RewardedAdsManager");
    Start(Settings("09:00", 0), Settings("09:00"), Settings("09:00"));
    EXPECT_EQ(ads.calls, std::vector<std::string>{"initialize"});
    for (int i = 0; i < 5; ++i) engine.Step(0.016f);
    EXPECT_EQ(ads.calls, (std::vector<std::string>{"initialize", "load powerups [kw]", "load tickets [kw]"}));
}

// 3725 s is 3600 + 2 x 60 + 5. 90061 s is a day, an hour, a minute and a second, and the second is
// dropped because days are shown. Exactly 86400 s already uses the form with days, and a negative
// rest counts as zero.
TEST(RewardedVideosManager, CycleCountdownText) {
    for (auto [left, text] : {std::pair{3725LL, "1h 02m 05s"}, std::pair{90061LL, "1d 01h 01m"},
                              std::pair{86400LL, "1d 00h 00m"}, std::pair{-5LL, "0h 00m 00s"}}) {
        EXPECT_EQ(RewardedVideosManager::CycleCountdownText(left), text) << left;
    }
}

}  // namespace
