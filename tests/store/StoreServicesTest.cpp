#include "core/ServerDataDownloader.h"
#include "core/StoreFixture.h"
#include "store/InAppPurchasingManager.h"
#include "store/RewardedVideosManager.h"

using namespace std::chrono;

namespace {

using Kind = RewardedVideosManager::RewardedVideo;

class Videos : public StoreFixture {
  protected:
    RewardedVideosManager* videos = nullptr;
    void SetUp() override {
        StoreFixture::SetUp();
        videos = Add<RewardedVideosManager>("videos");
    }
};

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
        videos->SetKindSettings(Kind::FreeCoins, {c.enabled, c.forPayers, c.requiredLevel, 3});
        store->payer = c.payer;
        store->level = c.level;
        videos->adsInitialized = c.adsInitialized;
        EXPECT_EQ(videos->IsRewardedVideoAvailable(Kind::FreeCoins), c.available) << c.name;
    }
    EXPECT_FALSE(videos->IsRewardedVideoAvailable(static_cast<Kind>(7)));
}

TEST_F(Videos, DailyLimitPerKind) {
    videos->SetKindSettings(Kind::PlayWithPowerups, {true, true, 0, 2});
    videos->SetKindSettings(Kind::FreeTickets, {true, true, 0, 1});
    store->rewardedVideosCountData.playWithPowerups = 1;
    store->rewardedVideosCountData.freeTickets = 1;
    EXPECT_TRUE(videos->HasRewardedVideosLeft(Kind::PlayWithPowerups));
    EXPECT_FALSE(videos->HasRewardedVideosLeft(Kind::FreeTickets));
    EXPECT_FALSE(videos->HasRewardedVideosLeft(static_cast<Kind>(3)));

    videos->RewardedVideoUsed(Kind::PlayWithPowerups);
    EXPECT_EQ(store->rewardedVideosCountData.playWithPowerups, 2);
    EXPECT_TRUE(videos->dataSubmitPending);
    EXPECT_FALSE(videos->HasRewardedVideosLeft(Kind::PlayWithPowerups));
    videos->RewardedVideoUsed(Kind::FreeTickets);  // only the play-with-power-ups count is kept here
    EXPECT_EQ(store->rewardedVideosCountData.freeTickets, 1);
}

TEST_F(Videos, ShowReportsFalseAtOnceWhenNotLoaded) {
    std::vector<bool> results;
    videos->ShowPlayWithPowerupsRewardedVideo([&](bool earned) { results.push_back(earned); });
    EXPECT_EQ(results, (std::vector<bool>{false}));
    EXPECT_EQ(videos->playWithPowerupsShowRequests, 0);

    videos->SetRewardedVideoLoaded(Kind::PlayWithPowerups, true);
    videos->ShowPlayWithPowerupsRewardedVideo([&](bool earned) { results.push_back(earned); });
    EXPECT_EQ(results.size(), 1u);
    videos->OnPlayWithPowerupsVideoClosed(true);
    videos->OnPlayWithPowerupsVideoClosed(true);  // reported once
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
}

TEST_F(Videos, DebuggerString) {
    videos->SetKindSettings(Kind::PlayWithPowerups, {true, true, 0, 5});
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
        videos->playWithPowerupsCycleEnd = now + c.left;
        EXPECT_EQ(videos->GetPlayWithPowerupsDebuggerString(), c.text);
    }
}

// The free-coins cycle on a server clock the test moves, from a daily start at 12:00.
class FreeCoinsCycle : public StoreFixture {
  protected:
    RewardedVideosManager* videos = nullptr;
    sys_seconds now = sys_days{year{2026} / 3 / 10} + hours{10};
    int told = 0;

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
    void Run(seconds span) {
        for (seconds s{0}; s < span; s += seconds{1}) {
            now += seconds{1};
            engine.Step(1);
        }
    }
};

TEST_F(FreeCoinsCycle, AFirstCycleStartsAtTheLastStartTimeAndEndsAtTheNext) {
    StartAt("");
    EXPECT_EQ(store->freeCoinsTime, "2026/03/09 12:00:00");
    EXPECT_TRUE(videos->dataSubmitPending);
    EXPECT_TRUE(videos->freeCoinsResetSubmitPending);
    EXPECT_EQ(videos->freeCoinsNextResetTime, sys_days{year{2026} / 3 / 10} + hours{12});
    EXPECT_EQ(videos->GetFreeCoinsCountdownString(), "2h 00m 00s");
}

TEST_F(FreeCoinsCycle, ASavedStartAheadOfTheServerLosesADay) {
    StartAt("2026/03/10 13:00:00");  // three hours ahead
    EXPECT_EQ(store->freeCoinsTime, "2026/03/09 13:00:00");
    EXPECT_TRUE(videos->freeCoinsResetSubmitPending);
}

TEST_F(FreeCoinsCycle, TheCountResetsOnceTheCycleIsPastAndTheButtonIsTold) {
    StartAt("2026/03/09 12:00:00", 3);
    EXPECT_FALSE(videos->freeCoinsResetSubmitPending);  // a saved start in the past stays
    EXPECT_FALSE(videos->HasRewardedVideosLeft(Kind::FreeCoins));
    Run(hours{2});  // at exactly 12:00 the cycle is not over yet
    EXPECT_EQ(store->rewardedVideosCountData.freeCoins, 3);
    EXPECT_EQ(told, 0);
    Run(seconds{2});
    EXPECT_EQ(store->rewardedVideosCountData.freeCoins, 0);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(store->freeCoinsTime, "2026/03/10 12:00:00");
    EXPECT_TRUE(videos->freeCoinsResetSubmitPending);
    EXPECT_EQ(videos->GetFreeCoinsCountdownString(), "23h 59m 58s");
}

TEST_F(FreeCoinsCycle, TheButtonIsToldWhenTheViewsLandOnTheLimit) {
    StartAt("2026/03/09 12:00:00", 1);
    videos->RewardedVideoUsed(Kind::FreeCoins);
    EXPECT_EQ(told, 0);
    videos->RewardedVideoUsed(Kind::FreeCoins);
    EXPECT_EQ(told, 1);
    videos->RewardedVideoUsed(Kind::FreeCoins);  // past the limit: counted, not told again
    EXPECT_EQ(store->rewardedVideosCountData.freeCoins, 4);
    EXPECT_EQ(told, 1);
}

TEST(RewardedVideosManager, CycleCountdownText) {
    for (auto [left, text] : {std::pair{3725LL, "1h 02m 05s"}, std::pair{90061LL, "1d 01h 01m"},
                              std::pair{86400LL, "1d 00h 00m"}, std::pair{-5LL, "0h 00m 00s"}}) {
        EXPECT_EQ(RewardedVideosManager::CycleCountdownText(left), text) << left;
    }
}

}  // namespace
