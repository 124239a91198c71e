/*
 * Drives the staged startup sequence of SplashScreenObjectsManager by stepping an engine by hand
 * and checking which objects come on, and when. The managed objects start inactive and carry a
 * recorder that appends their name to a shared list when they are enabled, so the list shows the
 * switch-on order. SetUp creates the services and the store, clock and checker; a test then calls
 * Build and alternates between raising readiness flags and running a few frames.
 */
#include <gtest/gtest.h>

#include "collections/ChestsCollectedManager.h"
#include "collections/CraftingMaterialsManager.h"
#include "core/GlobalVars.h"
#include "core/InternetConnectionChecker.h"
#include "core/MasterDataSaver.h"
#include "core/PendingChanges.h"
#include "core/PlayerLevelManager.h"
#include "core/ServerDataDownloader.h"
#include "core/ServerTimeManager.h"
#include "core/SplashScreenObjectsManager.h"
#include "engagement/DailyMissionsManager.h"
#include "engagement/MysteryBoxesManager.h"
#include "platform/frame.h"
#include "platform/headless/FakeHttpClient.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/headless/MemoryStoredSettings.h"
#include "platform/services.h"
#include "store/InAppPurchasingManager.h"
#include "tournaments/DailyTournamentsManager.h"

using namespace engine;

namespace {

// Points at the running test's list. It is a global because AddComponent creates the recorder
// without arguments, and it is null outside SetUp to TearDown, when enabling records nothing.
std::vector<std::string>* switchedOn = nullptr;

class SwitchRecorder : public Behaviour {
  public:
    void OnEnable() override {
        if (switchedOn) switchedOn->push_back(object().name);
    }
};

class StagedSequenceTest : public ::testing::Test {
  protected:
    Engine engine;
    engine::MemoryStoredSettings settings;
    FakeHttpClient http;  // nothing scripted: every request fails, the test raises the flags itself
    HeadlessDevice device;
    std::vector<std::string> order;
    std::vector<std::string> statuses;
    // These pointers stay null until SetUp fills the first three and Build the rest; the fixture
    // never deletes them.
    MasterDataSaver* store = nullptr;
    ServerTimeManager* clock = nullptr;
    InternetConnectionChecker* checker = nullptr;
    SplashScreenObjectsManager* objects = nullptr;
    ScreenObject* remaining = nullptr;
    ScreenObject* shown = nullptr;

    void SetUp() override {
        switchedOn = &order;
        // The fakes are registered before any component is created, so a component can look them
        // up from its first callback.
        Services::Set<StoredSettings>(&settings);
        Services::Set<HttpClient>(&http);
        Services::Set<Device>(&device);
        engine.CreateObject("GlobalVars")->AddComponent<GlobalVars>();
        store = engine.CreateObject("MasterDataSaver")->AddComponent<MasterDataSaver>();
        clock = engine.CreateObject("ServerTimeManager")->AddComponent<ServerTimeManager>();
        checker = engine.CreateObject("InternetConnectionChecker")->AddComponent<InternetConnectionChecker>();
        engine.Step(0.016f);
        // Attached after the first step, so statuses holds only what is reported from here on.
        store->LoadingStateListener = [this](const std::string& s) { statuses.push_back(s); };
    }
    void TearDown() override {
        switchedOn = nullptr;
        Services::Clear();
    }

    template <class T>
    Weak<T> Off(const char* name) {
        ScreenObject* o = engine.CreateObject(name);
        // The object goes inactive before the recorder is added, so nothing is recorded until the
        // sequence switches it on.
        o->SetActive(false);
        o->AddComponent<SwitchRecorder>();
        return Weak<T>(o->AddComponent<T>());
    }
    template <class T>
    StartupModule Module(const char* name) {
        return StartupModule::Of(Off<T>(name).get(), name);
    }
    // Fills the manager's references while its holder is inactive, then activates it. The push
    // order into modules is the order the tests expect, with purchasing first when withIap is
    // true.
    void Build(bool withIap) {
        // Built like the splash screen: the references are in place before the manager wakes.
        ScreenObject* holder = engine.CreateObject("SplashScreenObjectsManager");
        holder->SetActive(false);
        objects = holder->AddComponent<SplashScreenObjectsManager>();
        objects->_internetConnectionChecker = Weak(checker);
        objects->serverDataDownloader = Off<ServerDataDownloader>("ServerDataDownloader");
        objects->masterDataSaver = Weak(store);
        if (withIap) objects->modules.push_back(Module<InAppPurchasingManager>("InAppPurchasingManager"));
        objects->modules.push_back(Module<PlayerLevelManager>("PlayerLevelManager"));
        objects->modules.push_back(Module<ChestsCollectedManager>("ChestsCollectedManager"));
        objects->modules.push_back(Module<CraftingMaterialsManager>("CraftingMaterialsManager"));
        objects->modules.push_back(Module<DailyMissionsManager>("DailyMissionsManager"));
        objects->modules.push_back(Module<MysteryBoxesManager>("MysteryBoxesManager"));
        auto tournaments = Off<DailyTournamentsManager>("DailyTournamentsManager");
        // Only the component is disabled; its object still gets switched on and recorded.
        tournaments.get()->SetEnabled(false);  // readiness set by hand
        objects->modules.push_back(StartupModule::Of(tournaments.get(), "DailyTournamentsManager"));
        // Belongs to managersList rather than modules, so it is expected only after the last
        // module reports ready.
        remaining = engine.CreateObject("RemainingManager");
        remaining->SetActive(false);
        remaining->AddComponent<SwitchRecorder>();
        objects->managersList = {Weak(remaining)};
        // Left active and without a recorder: it only shows whether scene objects are hidden.
        shown = engine.CreateObject("ProgressBar");
        objects->_sceneObjects = {Weak(shown)};
        holder->SetActive(true);
    }
    // Each frame advances 0.05 s, so 20 frames make one second.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(0.05f);
    }
};

TEST_F(StagedSequenceTest, ManagersAreSwitchedOnOneAfterAnotherAsEachReportsReady) {
    Build(false);
    Frames(3);
    EXPECT_TRUE(order.empty());  // waiting for the server clock

    clock->isReady = true;
    Frames(2);
    EXPECT_EQ(order, (std::vector<std::string>{"ServerDataDownloader"}));
    ServerDataDownloader::Instance()->dataLoadCompleted = true;
    Frames(3);
    EXPECT_EQ(order.size(), 1u);  // the login is not complete
    store->loginCompleted = true;
    // Enough frames to pass the login and the level manager; the sequence then stops at chests,
    // whose flag is still down.
    Frames(4);
    // No purchasing manager: the level manager follows, ready once its own start has run.
    EXPECT_EQ(order,
              (std::vector<std::string>{"ServerDataDownloader", "PlayerLevelManager", "ChestsCollectedManager"}));
    ASSERT_TRUE(PlayerLevelManager::Instance()->isReady);

    ChestsCollectedManager::Instance()->isReady = true;
    Frames(3);  // crafting materials are ready on their first frame
    EXPECT_EQ(order.back(), "DailyMissionsManager");
    DailyMissionsManager::Instance()->isReady = true;
    Frames(2);
    EXPECT_EQ(order.back(), "MysteryBoxesManager");
    MysteryBoxesManager::Instance()->isReady = true;
    Frames(2);
    EXPECT_EQ(order.back(), "DailyTournamentsManager");
    EXPECT_FALSE(remaining->activeSelf());
    // An earlier run's flag whose manager is among the remaining ones goes once they are on.
    store->MarkPlayerDataApplied();
    store->pendingChanges.Raise(PendingFlagNames::VIDEOS_DATA);
    // Read after the flag is raised, so the difference checked below covers only the two frames
    // that finish the sequence.
    const int syncs = store->syncRequestCount;
    DailyTournamentsManager::Instance()->isReady = true;
    Frames(2);
    EXPECT_EQ(store->syncRequestCount, syncs + 1);
    EXPECT_EQ(order, (std::vector<std::string>{"ServerDataDownloader", "PlayerLevelManager", "ChestsCollectedManager",
                                               "CraftingMaterialsManager", "DailyMissionsManager",
                                               "MysteryBoxesManager", "DailyTournamentsManager", "RemainingManager"}));
    EXPECT_TRUE(objects->waitingFor.empty());
}

TEST_F(StagedSequenceTest, PurchasingManagerWhenSetIsWaitedForBeforeTheLevel) {
    Build(true);
    clock->isReady = true;
    Frames(2);
    ServerDataDownloader::Instance()->dataLoadCompleted = true;
    store->loginCompleted = true;
    // Both flags are already up, yet the sequence gets no further than purchasing, which has not
    // reported yet.
    Frames(4);
    EXPECT_EQ(order.back(), "InAppPurchasingManager");
    // A failed initialization also ends the wait, so startup goes on without purchasing.
    InAppPurchasingManager::Instance()->OnInitializeFailed(engine::InitializationFailureReason::PurchasingUnavailable);
    Frames(2);
    EXPECT_EQ(order.back(), "PlayerLevelManager");
}

TEST_F(StagedSequenceTest, LongWaitIsSaidOnTheStatusLineAndLostConnectionHidesTheSceneObjects) {
    Build(false);
    Frames(150);  // 7.5 s
    EXPECT_TRUE(statuses.empty());
    // Brings the wait to 210 frames, or 10.5 s; the message must therefore appear after 7.5 s and
    // by 10.5 s.
    Frames(60);
    EXPECT_EQ(statuses, (std::vector<std::string>{"Waiting for the server time"}));
    // Another 15 s on the same step must not repeat the message.
    Frames(300);
    EXPECT_EQ(statuses.size(), 1u);  // said once per step

    checker->InternetConnectionCallback.Invoke(false);
    EXPECT_FALSE(shown->activeSelf());
    checker->InternetConnectionCallback.Invoke(true);
    EXPECT_TRUE(shown->activeSelf());
    // The object was shown again just above, so if the manager still listened, the next lost
    // connection would hide it and fail the last check.
    objects->object().SetActive(false);  // switched off: no longer subscribed
    checker->InternetConnectionCallback.Invoke(false);
    EXPECT_TRUE(shown->activeSelf());
}

}  // namespace
