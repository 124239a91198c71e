/*
 * Exercises the client reload and the decision to make one after a stay in the background. A fake
 * device supplies the time and a fake HTTP client the backend's answers, so a stay of an hour
 * takes a few frames. A stay is posted as a pause and a resume around a jump of the clock; the
 * reload manager then either reloads, which shows as a build of the splash screen, or leaves the
 * client running. The second fixture adds a logged-in store and a connection checker, so that
 * short stays go on to compare the profile's stamp with the backend's.
 */
#include <gtest/gtest.h>

#include "collections/ChestsCollectedManager.h"
#include "core/CurrenciesManager.h"
#include "core/GameConfig.h"
#include "core/GameReloadManager.h"
#include "core/GlobalVars.h"
#include "core/InternetConnectionChecker.h"
#include "core/MasterDataSaver.h"
#include "core/PlayerLevelManager.h"
#include "core/ServerTimeManager.h"
#include "engagement/DailyMissionsManager.h"
#include "platform/frame.h"
#include "platform/headless/FakeHttpClient.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/headless/MemoryStoredSettings.h"
#include "platform/screens.h"
#include "platform/sequencer.h"
#include "platform/services.h"
#include "tournaments/DailyTournamentsManager.h"

using namespace engine;

namespace {

// Points at the running test's list and is null between tests, since the recorder has no other way
// to reach the fixture.
std::vector<std::string>* destroyed = nullptr;

// Writes its object's name when the object goes.
class DestroyRecorder : public Behaviour {
  public:
    void OnDestroy() override {
        if (destroyed) destroyed->push_back(object().name);
    }
};

class ReloadTest : public ::testing::Test {
  protected:
    Engine engine;
    engine::MemoryStoredSettings settings;
    FakeHttpClient http;
    HeadlessDevice device;
    std::vector<std::string> order;
    int splashBuilds = 0;
    GameReloadManager* reload = nullptr;
    ServerTimeManager* clock = nullptr;

    void SetUp() override {
        destroyed = &order;
        // A hand-set clock makes the length of a stay exact, which the cases around the 300 s
        // limit need.
        device.UseManualClock(*DateTime::FromParts(2026, 3, 1, 8, 0, 0));
        Services::Set<StoredSettings>(&settings);
        Services::Set<HttpClient>(&http);
        Services::Set<Device>(&device);
        // The reply is scripted before the clock manager exists, so its first request already
        // finds an answer.
        http.Script("getServerTime", FakeReply::Text(R"({"status":200,"info":"2026/05/10 12:00:00"})"));
        engine.screens().Register(GameReloadManager::SPLASH_SCREEN, [this](Screen&) { ++splashBuilds; });
        engine.screens().Register("Game Assets/Scenes/CollectionsRoomScreen", [](Screen&) {});
        // The tests start on a lobby screen because a stay on the splash screen isn't measured.
        engine.screens().LoadScreen("Game Assets/Scenes/CollectionsRoomScreen");
        engine.Step(0.016f);

        engine.CreateObject("GlobalVars")->AddComponent<GlobalVars>();
        auto* config = engine.CreateObject("GameConfig")->AddComponent<GameConfig>();
        GameplayData gameplay;
        // Sets the longest stay, in seconds, that doesn't force a reload.
        gameplay.background_client_reload_seconds = 300;
        config->SetGameConfig(gameplay);
        reload = engine.CreateObject("GameReloadManager")->AddComponent<GameReloadManager>();
        clock = engine.CreateObject("ServerTimeManager")->AddComponent<ServerTimeManager>();
        engine.Step(0.016f);
    }
    void TearDown() override {
        // The list is a member declared after the engine and so is destroyed before it. Clearing
        // the pointer keeps a recorder that goes with the engine from writing into a dead list.
        destroyed = nullptr;
        Services::Clear();
    }

    template <class T>
    void Manager(const std::string& name) {
        ScreenObject* o = engine.CreateObject(name);
        // When the recorder itself is the type asked for, it is added once, not twice; two on one
        // object would write the name twice.
        if constexpr (!std::is_same_v<T, DestroyRecorder>) o->AddComponent<T>();
        o->AddComponent<DestroyRecorder>();
    }
    void Stay(double seconds) {
        device.GoToBackground();
        engine.PostPause(true);
        // The pause has to be delivered before the clock moves, so that the stay is measured from
        // its real start.
        engine.Step(0.016f);
        device.Advance(seconds);
        device.ReturnFromBackground();
        engine.PostPause(false);
        engine.Step(0.016f);
    }
};

TEST_F(ReloadTest, ReloadDestroysTheManagersInOrderKillsSequencesAndLoadsTheSplashScreen) {
    // Created out of order, some found by type and some by the name of their object.
    Manager<MasterDataSaver>("MasterDataSaver");
    Manager<InternetConnectionChecker>("InternetConnectionChecker");
    Manager<CurrenciesManager>("CurrenciesManager");
    Manager<DestroyRecorder>("PowerUpsDataManager");
    Manager<DailyTournamentsManager>("DailyTournamentsManager");
    Manager<DailyMissionsManager>("DailyMissionsManager");
    Manager<ChestsCollectedManager>("ChestsCollectedManager");
    Manager<PlayerLevelManager>("PlayerLevelManager");
    Manager<DestroyRecorder>("ServerDataDownloader");
    engine.Step(0.016f);
    MasterDataSaver::Instance()->isPlayerLoggedIn = true;
    bool sequenceCompleted = false;
    // Due after 5 s. The 400 frames further down last 6.4 s, so a sequence that survived the
    // reload would have fired by then.
    engine.sequencer().DelayedCall(5, [&] { sequenceCompleted = true; });
    const DateTime clockBefore = clock->serverTime;

    reload->StartClientReload();
    EXPECT_FALSE(MasterDataSaver::Instance());  // going at the end of the frame
    engine.Step(0.016f);
    // The expected list is the exact reverse of the creation order above, so destroying the
    // managers as they were created would fail.
    EXPECT_EQ(order, (std::vector<std::string>{"ServerDataDownloader", "PlayerLevelManager", "ChestsCollectedManager",
                                               "DailyMissionsManager", "DailyTournamentsManager", "PowerUpsDataManager",
                                               "CurrenciesManager", "InternetConnectionChecker", "MasterDataSaver"}));
    // The splash screen is loaded one frame after the managers have gone, not in the same frame.
    EXPECT_EQ(splashBuilds, 0);
    engine.Step(0.016f);
    EXPECT_EQ(splashBuilds, 1);
    EXPECT_EQ(engine.screens().ActiveScreenName(), GameReloadManager::SPLASH_SCREEN);
    for (int i = 0; i < 400; ++i) engine.Step(0.016f);
    EXPECT_FALSE(sequenceCompleted);

    // The clock, the reload manager and the configuration live on.
    EXPECT_EQ(GameReloadManager::Instance(), reload);
    EXPECT_EQ(ServerTimeManager::Instance(), clock);
    EXPECT_TRUE(GameConfig::Instance());
    EXPECT_GE(clock->serverTime, clockBefore);
}

TEST_F(ReloadTest, StayLengthDecidesBetweenReloadAndStampCheck) {
    struct Case {
        double seconds;
        bool wallClockBack;
        bool reloads;
    } cases[] = {
        {300.0, false, false},
        {300.5, false, true},
        {10, false, false},
        {4000, true, false},  // wall clock set back: never a reload
    };
    for (const Case& c : cases) {
        splashBuilds = 0;
        // A case that reloaded leaves the splash screen active, so the lobby is loaded again
        // before the next stay.
        engine.screens().LoadScreen("Game Assets/Scenes/CollectionsRoomScreen");
        engine.Step(0.016f);
        device.GoToBackground();
        engine.PostPause(true);
        engine.Step(0.016f);
        device.Advance(c.seconds);
        // For the last case the clock first gains 4000 s and is then set back 8000 s, so it reads
        // 4000 s before the stay began.
        if (c.wallClockBack) device.SetWallClock(device.LocalNow().AddSeconds(-2 * c.seconds));
        device.ReturnFromBackground();
        engine.PostPause(false);
        // Several frames are needed: the resume is delivered first, and a reload then destroys the
        // managers one frame before it loads the screen.
        for (int i = 0; i < 3; ++i) engine.Step(0.016f);
        EXPECT_EQ(splashBuilds, c.reloads ? 1 : 0) << c.seconds;
        EXPECT_FALSE(reload->gamePaused);
    }
}

TEST_F(ReloadTest, StayOnTheSplashScreenIsNotMeasured) {
    engine.screens().LoadScreen(GameReloadManager::SPLASH_SCREEN);
    engine.Step(0.016f);
    // Loading the splash screen by hand counted as a build, so the counter is cleared before the
    // stay of 1000 s, which would be long enough to reload anywhere else.
    splashBuilds = 0;
    Stay(1000);
    engine.Step(0.016f);
    EXPECT_EQ(splashBuilds, 0);
    EXPECT_TRUE(reload->gamePaused);  // left set: the next stay is measured from its own start
}

}  // namespace

namespace {

// Adds what the stamp check needs: a logged-in store, a connection checker and a known local stamp
// of 10:00:00 to compare the backend's against.
class StampCheckTest : public ReloadTest {
  protected:
    MasterDataSaver* store = nullptr;
    InternetConnectionChecker* checker = nullptr;

    void SetUp() override {
        ReloadTest::SetUp();
        store = engine.CreateObject("MasterDataSaver")->AddComponent<MasterDataSaver>();
        checker = engine.CreateObject("InternetConnectionChecker")->AddComponent<InternetConnectionChecker>();
        engine.Step(0.016f);
        store->isPlayerLoggedIn = true;
        GlobalVars::Instance()->SetLastModified("2026-03-01 10:00:00");
        splashBuilds = 0;
    }
    void Profile(const std::string& modified) {
        http.Script("player_profile_fetch",
                    FakeReply::Text(R"({"status":200,"message":"ok","info":{"modified":")" + modified + "\"}}"));
    }
    void ShortStay() {
        // Ten seconds stay well under the 300 s limit, so a reload seen after this comes from the
        // stamp check. The extra frames leave room for the fetch and for a reload that follows it.
        Stay(10);
        for (int i = 0; i < 4; ++i) engine.Step(0.016f);
    }
};

TEST_F(StampCheckTest, NewerBackendStampOrAFailedFetchReloadsTheClient) {
    // A stamp one second newer is enough to reload, while an equal, older or unreadable one is
    // not. A fetch that brings no answer reloads as well.
    struct Case {
        const char* what;
        FakeReply reply;
        bool reloads;
    } cases[] = {
        {"same stamp", FakeReply::Text(R"({"status":200,"info":{"modified":"2026-03-01 10:00:00"}})"), false},
        {"one second later", FakeReply::Text(R"({"status":200,"info":{"modified":"2026-03-01 10:00:01"}})"), true},
        {"older", FakeReply::Text(R"({"status":200,"info":{"modified":"2026-02-28 10:00:00"}})"), false},
        {"unreadable stamp", FakeReply::Text(R"({"status":200,"info":{"modified":"soon"}})"), false},
        {"null", FakeReply::Null(), true},
        {"connection error", FakeReply::ConnectionError(), true},
    };
    for (Case& c : cases) {
        // Each case on a fresh lobby visit with a logged-in store.
        if (!MasterDataSaver::Instance()) {
            // A reload in the previous case destroyed both managers and left these pointers
            // dangling, so they are made anew before being used.
            store = engine.CreateObject("MasterDataSaver")->AddComponent<MasterDataSaver>();
            checker = engine.CreateObject("InternetConnectionChecker")->AddComponent<InternetConnectionChecker>();
            engine.Step(0.016f);
        }
        // Set for each case because a stay without a connection sends no fetch at all.
        checker->hasInternetConnection = true;
        store->isPlayerLoggedIn = true;
        engine.screens().LoadScreen("Game Assets/Scenes/CollectionsRoomScreen");
        engine.Step(0.016f);
        splashBuilds = 0;
        // Drops the requests of earlier cases, so the count below is this case's own.
        http.ClearSent();
        http.Script("player_profile_fetch", c.reply);
        ShortStay();
        // Stops the test when no fetch was sent, since the next line reads the first request
        // without checking.
        ASSERT_EQ(http.CountSent("player_profile_fetch"), 1) << c.what;
        EXPECT_EQ(http.SentNamed("player_profile_fetch")[0].Field("devIdentifier"), device.UniqueIdentifier());
        EXPECT_EQ(splashBuilds, c.reloads ? 1 : 0) << c.what;
    }
}

TEST_F(StampCheckTest, OfflineShortStayChecksNothing) {
    // This stamp is years newer and would force a reload if it were fetched, so a splash count of
    // zero means that it was not acted on.
    Profile("2030-01-01 00:00:00");
    device.SetReachability(NetworkReachability::NotReachable);
    checker->hasInternetConnection = false;
    ShortStay();
    EXPECT_EQ(http.CountSent("player_profile_fetch"), 0);
    EXPECT_EQ(splashBuilds, 0);
}

}  // namespace
