// The whole start-up, from the splash screen to the lobby, against the local backend in-process.
#include <gtest/gtest.h>

#include <functional>

#include "app/common/GameApp.h"
#include "collections/AssetsDownloadManager.h"
#include "collections/CollectionsSpritesManager.h"
#include "core/GameReloadManager.h"
#include "core/MasterDataSaver.h"
#include "core/ServerDataDownloader.h"
#include "core/ServerTimeManager.h"
#include "core/SplashScreenController.h"
#include "devserver/DevServer.h"
#include "engagement/GameNotificationsManager.h"
#include "engagement/LocalNotifyController.h"
#include "engagement/SocialNetworkManager.h"
#include "platform/headless/HeadlessSocialNetwork.h"
#include "platform/ui.h"
#include "support/GameHarness.h"

namespace {

// Runs the game against the backend and checks a new player's first start-up, one whose settings
// index request fails once, and three client reloads in a row. SetUp starts the backend and makes
// the app but does not start it, so a test can plant a server failure before it calls Start. After
// that the harness gathers screen names and the status callback gathers status lines while
// RunUntil drives the game until a condition holds or the game time is used up. Both lists keep
// growing through a test, so counts taken after a reload include the earlier passes.
class StartupTest : public ::testing::Test {
  protected:
    GameHarness game{"bingo-startup"};
    // These are references into the harness, so game has to stay declared above them: members are
    // initialised in declaration order. Because app refers to the pointer itself, it shows the app
    // that SetUp makes later.
    std::unique_ptr<GameApp>& app = game.app;
    std::vector<std::string>& screens = game.screens;
    std::vector<std::string> statuses;

    void SetUp() override {
        std::string error;
        ASSERT_TRUE(game.StartBackend(error)) << error;
        // Set between making the app and starting it, so that the first status line is caught as
        // well.
        game.MakeApp().onStatus = [this](const std::string& s) { statuses.push_back(s); };
    }
    void Start() {
        std::string error;
        ASSERT_TRUE(app->Start(error)) << error;
    }
    // With playerTaps false nobody answers prompts or popups, which lets a test look at a start-up
    // that is stuck on one.
    bool RunUntil(const std::function<bool()>& done, double gameSeconds, bool playerTaps = true) {
        return game.RunUntil(done, gameSeconds, playerTaps);
    }
    int Count(const std::vector<std::string>& list, const std::string& item) const {
        return static_cast<int>(std::count(list.begin(), list.end(), item));
    }
    bool InLobby() const { return game.InLobby(); }
    // Looks the label up on each call and answers null when it is not there, so a caller can go on
    // polling after the splash screen has gone.
    engine::Text* Percent() {
        engine::ScreenObject* o = app->engine().FindAny("PercentText");
        return o ? o->GetComponent<engine::Text>() : nullptr;
    }
};

TEST_F(StartupTest, NewPlayerGoesFromTheSplashScreenToTheLobby) {
    Start();
    std::vector<std::string> percents;
    // Serves as RunUntil's condition and samples the label as a side effect. A text is stored when
    // it differs from the last one, so 0%, 0%, 90% leaves two entries. The sample comes before the
    // answer because earlier texts cannot be read back once the lobby is up.
    auto track = [&] {
        if (engine::Text* t = Percent(); t && (percents.empty() || percents.back() != t->text))
            percents.push_back(t->text);
        return InLobby();
    };
    ASSERT_TRUE(RunUntil(track, 60));
    EXPECT_EQ(screens, (std::vector<std::string>{GameApp::kSplashScreen, GameApp::kLobbyScreen}));
    // The new player gets the day's first missions, joins the daily tournament (tiers), and its tier file
    // does not list him yet (leaderboard).
    EXPECT_EQ(statuses,
              (std::vector<std::string>{
                  "Loading config values", "Updating config values", "Getting player data",
                  "InApp Purchases initializing", "Starting collected chests count", "Loading crafting and materials",
                  "Initializing daily missions", "Refreshing active missions", "Initializing mystery boxes",
                  "Initializing daily tournaments", "Getting tournament status", "Joining to current tournament",
                  "Getting tournament status", "Getting tournament players", "Joining to current tournament",
                  "Getting trophies won", "Checking last tournament results"}));
    // A backend that answers at once: the label skips the timed steps and goes 0, 90, 95, 100.
    ASSERT_FALSE(percents.empty());
    // The two ends are checked by position, 90% and 95% just by presence, so a slower run that
    // shows further steps between them still passes.
    EXPECT_EQ(percents.front(), "0%");
    EXPECT_EQ(percents.back(), "100%");
    EXPECT_NE(std::find(percents.begin(), percents.end(), "90%"), percents.end());
    EXPECT_NE(std::find(percents.begin(), percents.end(), "95%"), percents.end());

    const MasterDataSaver* store = MasterDataSaver::Instance();
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->loginCompleted);
    EXPECT_EQ(store->playerID.size(), 14u);
    EXPECT_FALSE(store->privacyPolicyAccepted.empty());  // the prompt was shown and accepted
    EXPECT_TRUE(ServerTimeManager::Instance()->isReady);
    EXPECT_FALSE(app->engine().FindAny("SplashScreenController"));
}

TEST_F(StartupTest, FailedSettingsIndexWaitsVisiblyAndTheRetryFinishesTheStartUp) {
    // Planted before Start, so the first fetch of the settings index meets the HTTP 500 and the
    // later retry goes through.
    game.server().SetFailure({"game_data_fetch", devserver::FailureKind::Http500, 1});
    Start();
    // Nobody taps: the start-up waits, saying which step, with the popup up.
    EXPECT_FALSE(RunUntil([&] { return InLobby(); }, 5, false));
    ASSERT_FALSE(statuses.empty());
    EXPECT_EQ(statuses.back(), "Waiting to retry: settings index");
    engine::ScreenObject* popup = app->engine().FindAny("NoInternetConnectionPopup");
    ASSERT_TRUE(popup);

    // The comma operator taps the popup on each check, drops the tap's result and answers with
    // InLobby.
    ASSERT_TRUE(RunUntil([&] { return app->TapRetryPopup(0.5), InLobby(); }, 30));
    // A retry that ran a second start-up beside the waiting one would show up here as a second
    // lobby.
    EXPECT_EQ(Count(screens, GameApp::kLobbyScreen), 1);
    EXPECT_TRUE(ServerDataDownloader::Instance()->dataLoadCompleted);
}

TEST_F(StartupTest, ClientReloadRunsTheStartUpAgainThreeTimes) {
    Start();
    ASSERT_TRUE(RunUntil([&] { return InLobby(); }, 60));
    ServerTimeManager* clock = ServerTimeManager::Instance();
    GameReloadManager* reloader = GameReloadManager::Instance();
    CollectionsSpritesManager* sprites = CollectionsSpritesManager::Instance();
    AssetsDownloadManager* downloads = AssetsDownloadManager::Instance();
    ASSERT_TRUE(sprites && downloads);
    SocialNetworkManager* social = SocialNetworkManager::Instance();
    ASSERT_TRUE(social && LocalNotifyController::Instance() && GameNotificationsManager::Instance());
    const std::string playerId = MasterDataSaver::Instance()->playerID;

    for (int reload = 1; reload <= 3; ++reload) {
        // Weak references are needed here: a raw pointer stays non-null after its object is
        // destroyed, and a new object could reuse the address. A null get() shows that the old one
        // is really gone.
        engine::Weak<MasterDataSaver> before(MasterDataSaver::Instance());
        engine::Weak<LocalNotifyController> remindersBefore(LocalNotifyController::Instance());
        engine::Weak<GameNotificationsManager> notificationsBefore(GameNotificationsManager::Instance());
        const engine::DateTime clockBefore = clock->serverTime;
        reloader->StartClientReload();
        // The first start-up has already added one lobby, so reload 1 waits for the second, reload
        // 2 for the third and reload 3 for the fourth. InLobby alone could still be true for the
        // lobby being left.
        ASSERT_TRUE(RunUntil([&] { return Count(screens, GameApp::kLobbyScreen) == reload + 1; }, 60)) << reload;
        const MasterDataSaver* after = MasterDataSaver::Instance();
        ASSERT_TRUE(after);
        EXPECT_FALSE(before.get());  // a fresh store, the old one destroyed
        EXPECT_TRUE(after->loginCompleted);
        EXPECT_EQ(after->playerID, playerId);
        // The clock and the reload manager live on; the clock keeps its time.
        EXPECT_EQ(ServerTimeManager::Instance(), clock);
        EXPECT_EQ(GameReloadManager::Instance(), reloader);
        EXPECT_EQ(CollectionsSpritesManager::Instance(), sprites);
        EXPECT_EQ(AssetsDownloadManager::Instance(), downloads);
        // The social network's SDK is started once a run; the notification managers start again.
        EXPECT_EQ(SocialNetworkManager::Instance(), social);
        EXPECT_FALSE(remindersBefore.get());
        EXPECT_FALSE(notificationsBefore.get());
        EXPECT_TRUE(LocalNotifyController::Instance() && GameNotificationsManager::Instance());
        // Instance() gives one object and would hide a duplicate made by the new pass, hence the
        // count of the objects themselves.
        EXPECT_EQ(app->engine().FindObjectsOfType<CollectionsSpritesManager>(true).size(), 1u);
        EXPECT_GE(clock->serverTime, clockBefore);
        // One copy of each long-lived manager after every pass.
        EXPECT_EQ(app->engine().FindObjectsOfType<MasterDataSaver>(true).size(), 1u);
        EXPECT_EQ(app->engine().FindObjectsOfType<ServerDataDownloader>(true).size(), 1u);
        EXPECT_EQ(app->engine().FindObjectsOfType<ServerTimeManager>(true).size(), 1u);
    }
    // The first start and three reloads make four passes, each with one splash screen and one
    // loading of the player.
    EXPECT_EQ(Count(screens, GameApp::kSplashScreen), 4);
    EXPECT_EQ(Count(statuses, "Getting player data"), 4);
    EXPECT_EQ(Count(app->social().calls, "initialize"), 1);
}

}  // namespace
