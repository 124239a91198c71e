#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AnalyticsManager.h"
#include "core/AnalyticsPlatformManager.h"
#include "core/EventStringConstants.h"
#include "core/GameServicesInitializer.h"
#include "core/GlobalVars.h"
#include "platform/frame.h"
#include "platform/headless/HeadlessAnalytics.h"
#include "platform/log.h"
#include "platform/services.h"

using namespace engine;

namespace {

using Names = std::vector<std::string>;

class AnalyticsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Services::Set<Analytics>(&analytics);
        Services::Set<PushMessaging>(&push);
        Services::Set<GameServices>(&gameServices);
        // These two are static and would carry over from an earlier test. Both false means that
        // the start has not finished.
        GameServicesInitializer::isReady = false;
        GameServicesInitializer::servicesUnavailable = false;
        Log::ClearRecent();
    }
    void TearDown() override {
        Services::Clear();
        // The configured settings are static too, so the next test must not inherit this one's
        // environment.
        GlobalVars::configured = GlobalVarsConfig{};
        GameServicesInitializer::isReady = false;
        GameServicesInitializer::servicesUnavailable = false;
    }
    // The settings are filled in before the component is added, so that it comes up with the
    // wanted environment. Starting from a default record drops whatever an earlier row had set.
    void Environment(BingoGameEnv env) {
        GlobalVars::configured = GlobalVarsConfig{};
        GlobalVars::configured.bingoGameEnv = env;
        engine.CreateObject("GlobalVars")->AddComponent<GlobalVars>();
    }
    // Frames are 0.1 s unless given, so Run(25) passes 2.5 s.
    void Run(int frames, float dt = 0.1f) {
        for (int i = 0; i < frames; ++i) engine.Step(dt);
    }

    Engine engine;
    HeadlessAnalytics analytics;
    HeadlessPushMessaging push;
    HeadlessGameServices gameServices;
};

TEST_F(AnalyticsTest, EventsReachTheServiceOnlyInLiveUserDataAlways) {
    struct Case {
        BingoGameEnv env;
        Names events;
    };
    // Only the live row expects events. It must stay last, because the checks after the loop read
    // the events it leaves behind.
    const std::vector<Case> cases = {
        {BingoGameEnv::local, {}},
        {BingoGameEnv::dev, {}},
        {BingoGameEnv::live, {"sf1_app_opened", "screen_loaded", "start_round"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.env));
        // A fresh service per row, so events and user data of the row before cannot satisfy the
        // checks.
        analytics = HeadlessAnalytics{};
        Environment(c.env);
        AnalyticsManager::RegisterCustomEvent(EventStringConstants::Event_SessionStartFunnel_AppOpened);
        AnalyticsManager::RegisterCustomEvent(EventStringConstants::Event_ScreenLoaded,
                                              EventStringConstants::Param_ScreenName, "splash_screen");
        AnalyticsManager::RegisterCustomEvent(
            EventStringConstants::Event_StartRound,
            {AnalyticsParameter::Integer(EventStringConstants::Param_BetTier, 3),
             AnalyticsParameter::Text(EventStringConstants::Param_CollectionId, "c1")});
        AnalyticsManager::SetUserId("p-1");
        AnalyticsManager::SetUserProperty(EventStringConstants::Property_Level, "7");
        EXPECT_EQ(analytics.EventNames(), c.events);
        // Checked in every row: the user id and properties pass through even where events are held
        // back.
        EXPECT_EQ(analytics.userId, "p-1");
        EXPECT_EQ(analytics.userProperties["level"], "7");
    }
    // events[1] is screen_loaded, sent through the short form with a single name and value. It
    // must arrive as one text parameter.
    EXPECT_EQ(analytics.events[1].parameters,
              (std::vector<AnalyticsParameter>{AnalyticsParameter::Text("screen_name", "splash_screen")}));
    EXPECT_EQ(analytics.events[2].parameters[0], AnalyticsParameter::Integer("bet_tier", 3));
}

TEST_F(AnalyticsTest, TheDebugLineCarriesTheParametersInTheirOrder) {
    Environment(BingoGameEnv::local);
    // Set on the live instance, so it has to follow Environment, which creates it. The debug lines
    // appear although the local environment sends no events.
    GlobalVars::Instance()->DEBUG = true;
    AnalyticsManager::RegisterCustomEvent(
        "start_round", {AnalyticsParameter::Integer("bet_tier", 3), AnalyticsParameter::Text("vgd_condition", "none"),
                        AnalyticsParameter::Integer("Card_Number", 4)});
    AnalyticsManager::RegisterCustomEvent("screen_loaded", "screen_name", "collections_room");
    AnalyticsManager::RegisterCustomEvent("sf10_lobby_loaded");
    // The order is that of the call, not alphabetical, and integers stand without quotes while
    // texts have them.
    EXPECT_TRUE(Log::Contains(R"(Event: start_round {"bet_tier":3,"vgd_condition":"none","Card_Number":4})"));
    EXPECT_TRUE(Log::Contains(R"(Event: screen_loaded {"screen_name":"collections_room"})"));
    EXPECT_TRUE(Log::Contains("Event: sf10_lobby_loaded"));
}

TEST_F(AnalyticsTest, EveryTutorialReportsUnderTheSharedNames) {
    // Constants of different tutorials share one reported name: number 7 starts as
    // tutorial_1_started and number 9 finishes as tutorial_1_finished.
    EXPECT_STREQ(EventStringConstants::Event_Tutorial7Started_PowerupUnlocked, "tutorial_1_started");
    EXPECT_STREQ(EventStringConstants::Event_Tutorial9Finished_TournamentTiers, "tutorial_1_finished");
    EXPECT_STREQ(EventStringConstants::Event_IntroSlideCompleted, "Intro_slide_completed");
    EXPECT_EQ(EventStringConstants::Property_LastLogin, "last_login");
}

TEST_F(AnalyticsTest, LoginEventFollowsTheDependencyCheck) {
    struct Case {
        BingoGameEnv env;
        const char* status;
        Names events;
        DependencyStatus stored;
    };
    // The login event needs both a live environment and an available status. The second row lacks
    // the first, the third row lacks the second, and the status is stored in either case.
    const std::vector<Case> cases = {
        {BingoGameEnv::live, "Available", {"login"}, DependencyStatus::Available},
        {BingoGameEnv::dev, "Available", {}, DependencyStatus::Available},
        {BingoGameEnv::live, "UnavailableMissing", {}, DependencyStatus::UnavailableMissing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        // The 3 is the number of frames the check takes to answer.
        analytics = HeadlessAnalytics{HeadlessAnalyticsSettings{c.status, 3}};
        Environment(c.env);
        ScreenObject* o = engine.CreateObject("AnalyticsPlatformManager");
        auto* m = o->AddComponent<AnalyticsPlatformManager>();
        Run(3);  // first frame starts the check; it answers three frames later
        // UnavailableOther is what the manager holds until the answer arrives. After three frames
        // nothing may have changed; the fourth brings the status and, where due, the event.
        EXPECT_EQ(m->dependencyStatus, DependencyStatus::UnavailableOther);
        EXPECT_TRUE(analytics.events.empty());
        Run(1);
        EXPECT_EQ(m->dependencyStatus, c.stored);
        EXPECT_EQ(analytics.EventNames(), c.events);
        EXPECT_EQ(analytics.dependencyChecks, 1);
        // The manager must be gone before the next row, because a second one beside it would mark
        // itself for destruction. The extra frame completes the removal.
        o->Destroy();
        Run(1);
    }
}

TEST_F(AnalyticsTest, PushListenersAttachOnceAndLeaveWithTheManager) {
    auto* m = engine.CreateObject("AnalyticsPlatformManager")->AddComponent<AnalyticsPlatformManager>();
    ScreenObject* second = engine.CreateObject("AnalyticsPlatformManager2");
    second->AddComponent<AnalyticsPlatformManager>();
    // The newcomer gives way and the first manager stays the instance.
    EXPECT_TRUE(second->IsDestroyPending());
    EXPECT_EQ(AnalyticsPlatformManager::Instance(), m);

    // Stopping while nothing is attached must record no removal, and the second start must not
    // attach again. The call list therefore holds one add of each kind.
    m->StopMessagingListeners();
    m->StartMessagingListeners();
    m->StartMessagingListeners();
    EXPECT_EQ(push.calls, (Names{"add token", "add message"}));
    push.DeliverToken("secret-token");
    push.DeliverMessage(PushMessage{"sender-1", "m1", "{}"});
    // The token is delivered to the listener, but its text must not appear in the log.
    EXPECT_FALSE(Log::Contains("secret-token"));
    m->object().Destroy();
    // Destroy takes effect with the next frame, and the listeners are removed then.
    Run(1);
    EXPECT_EQ(push.calls, (Names{"add token", "add message", "remove token", "remove message"}));
    EXPECT_EQ(push.TokenListeners(), 0u);
}

TEST_F(AnalyticsTest, GameServicesStartByEnvironmentAndNeverHoldTheStartUp) {
    struct Case {
        const char* name;
        BingoGameEnv env;
        const char* answer;
        const char* environment;
        bool ready;
        bool unavailable;
        const char* logLine;
    };
    // Live starts "production", while local and dev both start "development". Success, failure and
    // silence must each end with StartFinished() true, so that a start-up waiting on it can go on.
    const std::vector<Case> cases = {
        {"live starts", BingoGameEnv::live, "succeed", "production", true, false, nullptr},
        {"local is development", BingoGameEnv::local, "succeed", "development", true, false, nullptr},
        {"failed start", BingoGameEnv::dev, "fail", "development", false, true, "Game services start failed"},
        {"no answer", BingoGameEnv::live, "never", "production", false, true, "Game services did not start within 2 s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameServicesInitializer::isReady = false;
        GameServicesInitializer::servicesUnavailable = false;
        // The 2 is the delay of the answer in frames; the text is the one a failed start must log.
        gameServices = HeadlessGameServices{HeadlessGameServicesSettings{c.answer, 2, "Game services start failed"}};
        Log::ClearRecent();
        Environment(c.env);
        ScreenObject* o = engine.CreateObject("GameServicesInitializer");
        auto* init = o->AddComponent<GameServicesInitializer>();
        init->startTimeoutSeconds = 2;
        Run(1);
        // One frame is too early both for the answer and for the time-out.
        EXPECT_FALSE(GameServicesInitializer::StartFinished());
        // Longer than the 2 s time-out, so the row that never gets an answer has given up by now.
        Run(25);  // 2.5 s
        // One entry only: the services are asked to start once, with no second try after a failure
        // or a time-out.
        EXPECT_EQ(gameServices.environments, (Names{c.environment}));
        EXPECT_EQ(GameServicesInitializer::isReady, c.ready);
        EXPECT_EQ(GameServicesInitializer::servicesUnavailable, c.unavailable);
        EXPECT_TRUE(GameServicesInitializer::StartFinished());
        // Null means that the row expects no particular log line.
        if (c.logLine) {
            EXPECT_TRUE(Log::Contains(c.logLine));
        }
        o->Destroy();
        Run(1);
    }
}

TEST_F(AnalyticsTest, GameServicesAnswerAfterTheTimeOutIsIgnored) {
    // The answer is a success but comes after 40 frames, about 4 s, well behind the 1 s time-out
    // set below.
    gameServices = HeadlessGameServices{HeadlessGameServicesSettings{"succeed", 40, ""}};
    auto* init = engine.CreateObject("GameServicesInitializer")->AddComponent<GameServicesInitializer>();
    init->startTimeoutSeconds = 1;
    // 2 s in: past the time-out, still before the answer. The 30 further frames bring the total to
    // 5 s and let the answer arrive.
    Run(20);
    EXPECT_TRUE(GameServicesInitializer::servicesUnavailable);
    Run(30);
    // Once the start has been given up, a late success must not turn it ready; it only leaves a
    // log line.
    EXPECT_FALSE(GameServicesInitializer::isReady);
    EXPECT_TRUE(Log::Contains("answered after the time-out"));
}

}  // namespace
