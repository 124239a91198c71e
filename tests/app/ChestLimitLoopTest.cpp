// The daily chest limit as a player meets it, on the headless game against the local backend at noon
// with the sample reset time of 09:00: the pre-round screen's counter and countdown, a limit already
// reached, and a round's chests reaching the backend's record.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>

#include "app/common/GameApp.h"
#include "app/common/RoundPlayer.h"
#include "collections/ChestsCollectedManager.h"
#include "core/MasterDataSaver.h"
#include "platform/random.h"
#include "platform/screens.h"
#include "platform/ui.h"
#include "round/SummaryManager.h"
#include "support/GameHarness.h"

namespace {

// Today at noon on the machine's clock (the backend answers in local time).
std::chrono::system_clock::time_point Noon() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    local.tm_hour = 12;
    local.tm_min = 0;
    local.tm_sec = 0;
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

// The seconds of a "Resets in Hh MMm SSs" text; -1 for any other text.
int SecondsOf(const std::string& text) {
    int h = 0, m = 0, s = 0;
    if (std::sscanf(text.c_str(), "Resets in %dh %dm %ds", &h, &m, &s) != 3) return -1;
    return h * 3600 + m * 60 + s;
}

GameHarnessOptions AtNoon() {
    GameHarnessOptions options;
    options.server.clock = [] { return Noon(); };
    options.folderName = "bingo-chest-limit";
    return options;
}

class ChestLimitLoopTest : public ::testing::Test {
  protected:
    GameHarness game{AtNoon()};
    std::unique_ptr<GameApp>& app = game.app;

    void SetUp() override {
        std::string error;
        ASSERT_TRUE(game.Start(error)) << error;
        ASSERT_TRUE(RunUntil([&] { return game.InLobby(); }, 60));
        for (int i = 0; i < 30; ++i) Frame();
        store = MasterDataSaver::Instance();
        ASSERT_NE(store, nullptr);
        // Past the fixed first round, which skips the pre-round screen.
        store->roundsPlayed = 1;
    }
    void Frame() { game.Frame(); }
    bool RunUntil(const std::function<bool()>& done, double gameSeconds) { return game.RunUntil(done, gameSeconds); }
    void Wait(double gameSeconds) { game.Wait(gameSeconds); }
    std::string TextOf(const char* name) {
        engine::ScreenObject* o = app->engine().FindAny(name);
        engine::Text* t = o && o->activeInHierarchy() ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : std::string();
    }
    int Requests(const std::string& name) { return game.Requests(name); }

    MasterDataSaver* store = nullptr;
};

TEST_F(ChestLimitLoopTest, PreRoundScreenShowsTheCountAndTheCountdownToNineTomorrow) {
    ASSERT_TRUE(app->engine().PostTap(app->engine().FindAny("PlayButton")));
    Wait(0.8);
    EXPECT_EQ(TextOf("ChestCountText"), "0/12");
    const std::string before = TextOf("CountdownTimeText");
    EXPECT_EQ(before.rfind("Resets in 20h 59m ", 0), 0u) << before;
    Wait(1.0);
    EXPECT_EQ(SecondsOf(TextOf("CountdownTimeText")), SecondsOf(before) - 1) << TextOf("CountdownTimeText");
}

TEST_F(ChestLimitLoopTest, ReachedLimitShowsFullAndTheRoundDealsNoChests) {
    // Counted as rounds count them, so that the backend's record holds them too; the lobby prepares
    // its pre-round screen when it loads.
    ChestsCollectedManager::Instance()->SetOpenedChests(14);
    app->engine().screens().LoadScreen(GameApp::kLobbyScreen);
    Wait(2.0);
    std::string shown;
    RoundPlayer player(app->engine(), [&](float) {
        Frame();
        if (const std::string t = TextOf("ChestCountText"); !t.empty()) shown = t;
    });
    engine::Random::InitState(5);
    const RoundOutcome outcome = player.PlayRound({4, 3, DaubSpeed::Regular, false}, 1.0f / 60.0f, 900);
    ASSERT_TRUE(outcome.started && outcome.reachedLobby);
    EXPECT_EQ(shown, "12/12");
    EXPECT_EQ(SummaryManager::ChestsCount(), 0);
    EXPECT_EQ(store->chestsCollectedCount, 14);
}

TEST_F(ChestLimitLoopTest, RoundsChestsGoWithTheNextPlayerUpdate) {
    ChestsCollectedManager* chests = ChestsCollectedManager::Instance();
    ASSERT_NE(chests, nullptr);
    RoundPlayer player(app->engine(), [this](float) { Frame(); });
    engine::Random::InitState(5);
    int won = 0, updatesBefore = 0;
    // Chests fall to chance: a few rounds of four cards win some.
    for (int round = 0; round < 5 && won == 0; ++round) {
        updatesBefore = Requests("player_request_update");
        const RoundOutcome outcome = player.PlayRound({4, 3, DaubSpeed::Regular, true}, 1.0f / 60.0f, 900);
        ASSERT_TRUE(outcome.started && outcome.reachedLobby) << "round " << round;
        won = SummaryManager::ChestsCount();
        for (int i = 0; i < 30; ++i) Frame();  // the lobby's first frames after the round
    }
    ASSERT_GT(won, 0);
    EXPECT_EQ(store->chestsCollectedCount, won);
    // The count is sent with the round's player update, which clears its flag once accepted; the cycle
    // start went with the first one.
    ASSERT_TRUE(RunUntil(
        [&] { return Requests("player_request_update") > updatesBefore && !chests->chestCountSubmitPending; }, 30));
    EXPECT_FALSE(chests->chestTimeResetSubmitPending);
}

}  // namespace
