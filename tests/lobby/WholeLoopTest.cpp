// One whole loop on the headless game against the local backend in-process: lobby, pre-round screen,
// transition screen, bingo screen, lobby again, with the wallet, the round's totals and the sync.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>

#include "app/common/GameApp.h"
#include "app/common/RoundPlayer.h"
#include "core/MasterDataSaver.h"
#include "devserver/DevServer.h"
#include "platform/headless/MemoryStoredSettings.h"
#include "platform/http.h"
#include "round/SummaryManager.h"
#include "round/VariableDaubSpeedManager.h"
#include "round/VariableGuaranteedDaubsManager.h"

namespace fs = std::filesystem;

namespace {

// Owns a local server and the game that talks to it. Tests advance the game through Frame,
// directly or by way of RunUntil and RoundPlayer, and count the server's log lines to see which
// requests were accepted.
class WholeLoopTest : public ::testing::Test {
protected:
    // Guards requests: the server's log callback appends to the list while the test may be
    // counting it.
    std::mutex logMutex;
    std::vector<std::string> requests;
    std::unique_ptr<devserver::DevServer> server;
    engine::MemoryStoredSettings settings;
    fs::path folder;
    std::unique_ptr<GameApp> app;
    std::vector<std::string> screens;

    void SetUp() override {
        devserver::DevServerOptions options;
        options.log = [this](const std::string& line) {
            std::lock_guard<std::mutex> lock(logMutex);
            requests.push_back(line);
        };
        server = std::make_unique<devserver::DevServer>(options);
        std::string error;
        ASSERT_TRUE(server->Start(&error)) << error;
        // The port in the name keeps runs with servers on different ports apart, and the removal
        // below clears what an earlier run with the same port left.
        folder = fs::temp_directory_path() / ("bingo-loop-" + std::to_string(server->Port()));
        fs::remove_all(folder);
        RunSettings run;
        run.baseUrl = server->BaseUrl();
        run.dataDir = (folder / "data").string();
        run.cacheDir = (folder / "cache").string();
        GameAppOverrides overrides;
        // The game gets a pointer to the fixture's settings, so these must outlive it; TearDown
        // resets the app first.
        overrides.storedSettings = &settings;
        app = std::make_unique<GameApp>(run, overrides);
        // Set before Start, so that the first screen is recorded too.
        app->onScreen = [this](const std::string& s) { screens.push_back(s); };
        ASSERT_TRUE(app->Start(error)) << error;
    }
    void TearDown() override {
        // The game goes before the server it sends requests to, and before its data folder is
        // removed.
        app.reset();
        server->Stop();
        std::error_code ec;
        // The overload with an error code does not throw when a file cannot be removed.
        fs::remove_all(folder, ec);
    }
    // Game time moves a fixed 1/60 s. With no request pending, frames run as fast as they can;
    // with one pending, the frame is stretched to real time, so that a reply can arrive before the
    // game's clock has run far ahead.
    void Frame() {
        const auto start = std::chrono::steady_clock::now();
        app->AcceptTermsPrompt();
        app->Step(1.0f / 60.0f);
        if (app->http().Pending() > 0) std::this_thread::sleep_until(start + std::chrono::duration<double>(1.0 / 60.0));
    }
    // The limit counts game time, not real time. The condition is tested after each frame, so at
    // least one frame runs even if it already holds.
    bool RunUntil(const std::function<bool()>& done, double gameSeconds) {
        const double until = app->engine().time() + gameSeconds;
        while (app->engine().time() < until) {
            Frame();
            if (done()) return true;
        }
        return false;
    }
    // Counts only answers with status 200, so a refused request never satisfies a wait.
    int Requests(const std::string& name) {
        std::lock_guard<std::mutex> lock(logMutex);
        return static_cast<int>(std::count_if(requests.begin(), requests.end(), [&](const std::string& line) {
            return line.find("/Api_2/" + name + " -> 200") != std::string::npos;
        }));
    }
};

TEST_F(WholeLoopTest, LobbyToLobbySpendsCreditsAndSynchronises) {
    ASSERT_TRUE(RunUntil([&] { return !screens.empty() && screens.back() == GameApp::kLobbyScreen; }, 60));
    // Half a second of game time passes in the lobby before the starting balances are taken.
    for (int i = 0; i < 30; ++i) Frame();
    MasterDataSaver* store = MasterDataSaver::Instance();
    ASSERT_NE(store, nullptr);
    const int tickets = store->nBingoTickets, coins = store->nCoins, xp = store->nXps, rounds = store->roundsPlayed;
    const int updatesBefore = Requests("player_request_update");

    // The player advances the game through Frame, whose step is fixed, so the step it passes is
    // ignored.
    RoundPlayer player(app->engine(), [this](float) { Frame(); });
    const RoundOutcome outcome = player.PlayRound({2, 1, DaubSpeed::Regular, false}, 1.0f / 60.0f, 900);
    ASSERT_TRUE(outcome.started);
    ASSERT_TRUE(outcome.reachedLobby);
    EXPECT_TRUE(outcome.credited);
    // The round's totals, before the lobby's arrival resets them.
    const int wonTickets = SummaryManager::nBingoTickets, wonCoins = SummaryManager::nCoins, wonXp = SummaryManager::nXps;
    EXPECT_EQ(SummaryManager::nCardPlaying, 2);
    EXPECT_EQ(SummaryManager::nRoundTicketsCost, 2);
    EXPECT_GT(SummaryManager::nDaubsTotal, 0);

    const std::vector<std::string> expected{GameApp::kLobbyScreen, "loadingGui", "bingoScreenScene", GameApp::kLobbyScreen};
    ASSERT_GE(screens.size(), expected.size());
    // Only the last four screens are compared, so screens before the first lobby do not matter;
    // the size check above keeps end() - 4 valid.
    EXPECT_EQ(std::vector<std::string>(screens.end() - 4, screens.end()), expected);
    // Two cards at bet 1 cost 2 tickets; with 5 won, for example, the balance ends 3 higher.
    EXPECT_EQ(store->nBingoTickets, tickets - 2 + wonTickets);
    // No coin cost is subtracted: this round is played without power-ups.
    EXPECT_EQ(store->nCoins, coins + wonCoins);
    // A lower bound only: the player may gain more XP than the round's own total.
    EXPECT_GE(store->nXps, xp + wonXp);
    EXPECT_EQ(store->roundsPlayed, rounds + 1);
    EXPECT_EQ(store->vgdData.roundsPlayedWith4Cards, 0);

    // The round's end saves and synchronises: the player update is accepted and nothing stays pending.
    ASSERT_TRUE(RunUntil([&] { return Requests("player_request_update") > updatesBefore; }, 30));
    ASSERT_TRUE(RunUntil([&] { return Requests("player_score_update") > 0; }, 30));
    // Another second of game time passes before the pending flag is read.
    for (int i = 0; i < 60; ++i) Frame();
    auto* vgd = VariableGuaranteedDaubsManager::Instance();
    ASSERT_NE(vgd, nullptr);
    EXPECT_FALSE(vgd->dataSubmitPending);
    // The rewards screen shows the round's totals; handing the lobby back resets them.
    ASSERT_TRUE(player.PassRewardsScreen());
    EXPECT_EQ(SummaryManager::nCoins, 0);
    EXPECT_EQ(SummaryManager::nXps, 0);
}

}  // namespace
