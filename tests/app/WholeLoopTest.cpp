// One whole loop on the headless game against the local backend in-process: lobby, pre-round screen,
// transition screen, bingo screen, lobby again, with the wallet, the round's totals and the sync.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/common/GameApp.h"
#include "app/common/RoundPlayer.h"
#include "core/MasterDataSaver.h"
#include "round/SummaryManager.h"
#include "round/VariableDaubSpeedManager.h"
#include "round/VariableGuaranteedDaubsManager.h"
#include "support/GameHarness.h"

namespace {

class WholeLoopTest : public ::testing::Test {
  protected:
    GameHarness game{"bingo-loop"};
    std::unique_ptr<GameApp>& app = game.app;
    std::vector<std::string>& screens = game.screens;

    void SetUp() override {
        std::string error;
        ASSERT_TRUE(game.Start(error)) << error;
    }
    void Frame() { game.Frame(); }
    bool RunUntil(const std::function<bool()>& done, double gameSeconds) { return game.RunUntil(done, gameSeconds); }
    int Requests(const std::string& name) { return game.Requests(name); }
};

TEST_F(WholeLoopTest, LobbyToLobbySpendsCreditsAndSynchronises) {
    ASSERT_TRUE(RunUntil([&] { return !screens.empty() && screens.back() == GameApp::kLobbyScreen; }, 60));
    for (int i = 0; i < 30; ++i) Frame();
    MasterDataSaver* store = MasterDataSaver::Instance();
    ASSERT_NE(store, nullptr);
    const int tickets = store->nBingoTickets, coins = store->nCoins, xp = store->nXps, rounds = store->roundsPlayed;
    const int updatesBefore = Requests("player_request_update");

    RoundPlayer player(app->engine(), [this](float) { Frame(); });
    const RoundOutcome outcome = player.PlayRound({2, 1, DaubSpeed::Regular, false}, 1.0f / 60.0f, 900);
    ASSERT_TRUE(outcome.started);
    ASSERT_TRUE(outcome.reachedLobby);
    EXPECT_TRUE(outcome.credited);
    // The round's totals, before the lobby's arrival resets them.
    const int wonTickets = SummaryManager::nBingoTickets, wonCoins = SummaryManager::nCoins,
              wonXp = SummaryManager::nXps;
    EXPECT_EQ(SummaryManager::nCardPlaying, 2);
    EXPECT_EQ(SummaryManager::nRoundTicketsCost, 2);
    EXPECT_GT(SummaryManager::nDaubsTotal, 0);

    // A new player's first round: bet 1 on two cards without the pre-round screen, through the slides.
    EXPECT_EQ(SummaryManager::nRoundSpentTickets, 1);
    const std::vector<std::string> expected{"IntroductorySlidesScene", "Game Assets/Scenes/loadingGui",
                                            "bingoScreenScene", GameApp::kLobbyScreen};
    ASSERT_GE(screens.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(screens.end() - 4, screens.end()), expected);
    EXPECT_EQ(store->nBingoTickets, tickets - 2 + wonTickets);
    EXPECT_EQ(store->nCoins, coins + wonCoins);
    EXPECT_GE(store->nXps, xp + wonXp);
    EXPECT_EQ(store->roundsPlayed, rounds + 1);
    EXPECT_EQ(store->vgdData.roundsPlayedWith4Cards, 0);

    // The round's end saves and synchronises: the player update is accepted and nothing stays pending.
    ASSERT_TRUE(RunUntil([&] { return Requests("player_request_update") > updatesBefore; }, 30));
    ASSERT_TRUE(RunUntil([&] { return Requests("player_score_update") > 0; }, 30));
    // However late the replies come: the sync's end is awaited, not a number of frames.
    ASSERT_TRUE(RunUntil([&] { return store->IsSettled(); }, 30));
    auto* vgd = VariableGuaranteedDaubsManager::Instance();
    ASSERT_NE(vgd, nullptr);
    EXPECT_FALSE(vgd->dataSubmitPending);
    // The rewards screen shows the round's totals; handing the lobby back resets them.
    ASSERT_TRUE(player.PassRewardsScreen());
    EXPECT_EQ(SummaryManager::nCoins, 0);
    EXPECT_EQ(SummaryManager::nXps, 0);
}

}  // namespace
