// Real-money purchases through the whole game: the stand-in store, the purchasing manager, the player's
// record and the local backend's purchase report, across starts of the game.
#include <gtest/gtest.h>

#include "core/MasterDataSaver.h"
#include "store/InAppPurchasingManager.h"
#include "support/GameHarness.h"

namespace {

class PurchaseRunTest : public ::testing::Test {
  protected:
    GameHarness game{"bingo-purchases"};

    void SetUp() override {
        std::string error;
        ASSERT_TRUE(game.StartBackend(error)) << error;
    }
    // A start of the game on the same folder and stored settings, up to the lobby.
    void StartGame(std::vector<std::string> outcomes = {"success"}) {
        game.runSettings.purchases = std::move(outcomes);
        std::string error;
        ASSERT_TRUE(game.MakeApp().Start(error)) << error;
        ASSERT_TRUE(game.RunUntil([this] { return game.InLobby(); }, 120)) << "lobby not reached";
        game.Wait(1);
    }
    static int Gems() {
        const MasterDataSaver* s = MasterDataSaver::Instance();
        return s ? s->nGems : -1;
    }
    static void Buy(bool* answered) {
        InAppPurchasingManager::Instance()->BeginStorePurchase(
            "gems_pack_quorrin_1", "ios.gems_pack_quorrin_1",
            [answered](bool, const std::string&, const engine::PurchaseEvent*) { *answered = true; });
    }
};

TEST_F(PurchaseRunTest, APurchaseCutOffByAKillIsCreditedAndReportedOnceAtTheNextStart) {
    StartGame({"unfinished"});
    const int gems = Gems();
    bool answered = false;
    Buy(&answered);
    game.Wait(2);
    EXPECT_EQ(Gems(), gems);  // paid, not delivered
    EXPECT_EQ(game.Requests("savePurchaseInfo"), 0);

    StartGame();  // killed and started again: delivered while the game starts
    EXPECT_EQ(Gems(), gems + 60);
    EXPECT_TRUE(MasterDataSaver::Instance()->payer);
    game.Wait(1);
    EXPECT_EQ(game.Requests("savePurchaseInfo"), 1);

    StartGame();
    EXPECT_EQ(Gems(), gems + 60);
    EXPECT_EQ(game.Requests("savePurchaseInfo"), 1);

    // A purchase in the lobby is credited at once and the backend hears of it once.
    answered = false;
    Buy(&answered);
    game.Wait(1);
    EXPECT_TRUE(answered);
    EXPECT_EQ(Gems(), gems + 120);
    EXPECT_EQ(game.Requests("savePurchaseInfo"), 2);
}

}  // namespace
