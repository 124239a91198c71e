/*
 * Checks how rewarded ads are loaded, retried, shown and dropped, using a headless ad service that
 * logs each request as text. A test sets the service's behaviour first, then calls Make to create
 * the manager, and steps the engine so that answers and retry delays can run. Results are read
 * from three places: the call log, the manager's loaded flags and the service's count of live ads.
 */
#include "core/GlobalVars.h"
#include "core/StoreFixture.h"
#include "platform/headless/HeadlessAds.h"
#include "platform/services.h"
#include "store/RewardedAdsManager.h"

namespace {

using Kind = RewardedAdsManager::AdKind;

class AdsTest : public StoreFixture {
  protected:
    engine::HeadlessAds ads;
    RewardedAdsManager* manager = nullptr;
    GlobalVars* vars = nullptr;

    void SetUp() override {
        StoreFixture::SetUp();
        engine::Services::Set<engine::Ads>(&ads);
        vars = Add<GlobalVars>("GlobalVars");
    }
    // Kept apart from SetUp so that a test can change ads.settings or the configured units before
    // the manager starts.
    void Make() {
        manager = Add<RewardedAdsManager>("RewardedAdsManager");
        Run(0.1f);
    }
    // The margin absorbs float rounding in the summed steps; 0.1 s comes to two steps of 0.05 s.
    void Run(float seconds, float dt = 0.05f) {
        for (float t = 0; t < seconds - 1e-4f; t += dt) engine.Step(dt);
    }
    int Count(const std::string& prefix) const {
        int n = 0;
        // Searching backwards from position 0 can match only at the start of the string, which
        // makes this a prefix test.
        for (const std::string& c : ads.calls) n += c.rfind(prefix, 0) == 0;
        return n;
    }
};

TEST_F(AdsTest, EachKindLoadsItsUnitInLiveAndTheDevelopmentUnitElsewhere) {
    RewardedAdsManager::configured = {"dev-unit", "coins-unit", "tickets-unit", "powerups-unit", "bingo-players"};
    struct Case {
        BingoGameEnv env;
        const char* coins;
        const char* tickets;
        const char* powerups;
    };
    for (Case c : {Case{BingoGameEnv::local, "dev-unit", "dev-unit", "dev-unit"},
                   Case{BingoGameEnv::dev, "dev-unit", "dev-unit", "dev-unit"},
                   Case{BingoGameEnv::live, "coins-unit", "tickets-unit", "powerups-unit"}}) {
        vars->bingoGameEnv = c.env;
        // The manager is made once, in the first case, and the environment changes under it
        // afterwards. The unit must therefore be chosen at each load, not at start-up.
        if (!manager) Make();
        ads.calls.clear();
        manager->LoadFreeCoinsRewardedAd();
        manager->LoadFreeTicketsRewardedAd();
        manager->LoadPlayWithPowerupsRewardedAd();
        std::vector<std::string> loads;
        for (const std::string& call : ads.calls)
            if (call.rfind("load", 0) == 0) loads.push_back(call);
        EXPECT_EQ(loads, (std::vector<std::string>{std::string("load ") + c.coins + " [bingo-players]",
                                                   std::string("load ") + c.tickets + " [bingo-players]",
                                                   std::string("load ") + c.powerups + " [bingo-players]"}))
            << static_cast<int>(c.env);
        Run(0.1f);
    }
    EXPECT_TRUE(manager->IsFreeCoinsRewardedVideoLoaded());
    EXPECT_TRUE(manager->IsFreeTicketsRewardedVideoLoaded());
    EXPECT_TRUE(manager->IsPlayWithPowerupsRewardedVideoLoaded());
    // Nine loads were made over the three rounds, yet one ad per kind remains.
    EXPECT_EQ(ads.LiveAds(), 3u);  // each new load dropped the kind's earlier ad
}

TEST_F(AdsTest, AServiceThatNeverInitialisesLeavesTheAdsUnavailable) {
    ads.settings.neverInitializes = true;
    Make();
    Run(2);
    EXPECT_FALSE(manager->IsAvailable());
}

TEST_F(AdsTest, AFailedLoadIsRetriedEveryFiveSecondsNeverEarlier) {
    ads.settings.loadFailures = 2;
    Make();
    ASSERT_TRUE(manager->IsAvailable());
    manager->LoadFreeCoinsRewardedAd();
    // The first failure is answered at about 0.05 s, so the retry falls due at about 5.05 s: still
    // one load at 5.0 s, two at 5.2 s. The next wait is checked the same way, with two loads at
    // 9.9 s and three at 10.3 s.
    Run(5.0f);
    EXPECT_EQ(Count("load"), 1);  // the first answer came a frame later: its retry is not due yet
    Run(0.2f);
    EXPECT_EQ(Count("load"), 2);
    Run(4.7f);
    EXPECT_EQ(Count("load"), 2);
    Run(0.4f);
    EXPECT_EQ(Count("load"), 3);
    Run(0.1f);
    EXPECT_TRUE(manager->IsFreeCoinsRewardedVideoLoaded());
    // Two further retry periods pass without a request, because a successful load ends the
    // retries.
    Run(10);
    EXPECT_EQ(Count("load"), 3);
}

TEST_F(AdsTest, EveryShowIsAnsweredOnceAndTheKindReloads) {
    struct Case {
        const char* outcome;
        bool earned;
    };
    Make();
    for (Case c : {Case{"grant", true}, Case{"refuse", false}, Case{"fail", false}, Case{"fail-then-close", false},
                   Case{"late-grant", true}}) {
        ads.settings.showOutcome = c.outcome;
        manager->LoadFreeTicketsRewardedAd();
        Run(0.1f);
        ASSERT_TRUE(manager->IsFreeTicketsRewardedVideoLoaded()) << c.outcome;
        const int loads = Count("load");
        std::vector<bool> answers;
        manager->ShowFreeTicketsRewardedVideo([&](bool earned) { answers.push_back(earned); });
        Run(0.5f);
        // Comparing the whole list checks the value and also that the answer came exactly once,
        // which matters for "fail-then-close" and "late-grant".
        EXPECT_EQ(answers, std::vector<bool>{c.earned}) << c.outcome;
        EXPECT_EQ(Count("load"), loads + 1) << c.outcome;
        Run(0.1f);
        EXPECT_TRUE(manager->IsFreeTicketsRewardedVideoLoaded()) << c.outcome;
    }
}

TEST_F(AdsTest, AShowWithoutAReadyAdAnswersFalseAtOnce) {
    Make();
    std::vector<bool> answers;
    manager->ShowFreeCoinsRewardedVideo([&](bool earned) { answers.push_back(earned); });
    // No frame has run since the call, so the answer must come from inside it.
    EXPECT_EQ(answers, std::vector<bool>{false});
    manager->LoadFreeCoinsRewardedAd();  // still loading
    manager->ShowFreeCoinsRewardedVideo([&](bool earned) { answers.push_back(earned); });
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    EXPECT_EQ(Count("show"), 0);
}

TEST_F(AdsTest, NothingOfTheServiceReachesADestroyedManager) {
    ads.settings.loadFailures = 1;
    Make();
    manager->LoadFreeCoinsRewardedAd();         // fails: a retry waits
    manager->LoadPlayWithPowerupsRewardedAd();  // loads, answered after the manager is gone
    Run(0.1f);
    manager->LoadFreeTicketsRewardedAd();
    // No frame runs between the tickets request and this, so its answer can only arrive once the
    // manager is being destroyed.
    manager->object().Destroy();
    // Twelve seconds cover more than two retry periods of five seconds.
    Run(12);
    EXPECT_EQ(Count("load"), 3);   // no retry ran
    EXPECT_EQ(ads.LiveAds(), 0u);  // the held ad and the one answered late were dropped
}

}  // namespace
