/*
 * Checks how the game configuration derives the records the game reads from a gameplay record and
 * from remote values. A test passes a GameplayData or a ConfigResponse to SetGameConfig and reads
 * the results through the accessors. The remote fake holds the admin flag that opens the write
 * accessors, and the price and quantity texts, which are set before the load that reads them.
 */
#include <gtest/gtest.h>

#include "core/GameConfig.h"
#include "core/GlobalVars.h"
#include "platform/frame.h"
#include "platform/headless/HeadlessRemoteConfig.h"
#include "platform/services.h"

using namespace engine;

namespace {

class GameConfigTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Has to come before the component is created, since creation already fetches from this
        // service.
        Services::Set<RemoteConfig>(&remote);
        config = engine.CreateObject("GameConfig")->AddComponent<GameConfig>();
    }
    // Members are destroyed in reverse order, remote before engine, so the service pointer is
    // cleared while both still exist.
    void TearDown() override { Services::Set<RemoteConfig>(nullptr); }
    Engine engine;
    HeadlessRemoteConfig remote;
    GameConfig* config = nullptr;
};

TEST_F(GameConfigTest, DerivesRecordsAndKeepsAdminOnlyValuesAcrossReloads) {
    EXPECT_EQ(remote.fetches, 1);  // fetched at creation
    GameplayData g;
    g.ball_call_time.card_2 = 2.75;
    g.total_ball_calls = 40;
    g.required_powerup_daubs_by_cards.card_3 = 7;
    g.base_url = "https://old/";
    config->SetGameConfig(g);
    EXPECT_FLOAT_EQ(config->BallSpeedGame()->card_2, 2.75f);
    EXPECT_EQ(config->RequiredPowerUpDaubs()->card_3, 7);
    EXPECT_EQ(config->ConfigSimpleValue().TotalBallCalls, 40);

    remote.SetNow("Client_Admin_Panel", "true");
    ConfigSimpleValue edited = config->ConfigSimpleValue();
    // The gameplay record set here carries no PowerupDaubs, so the next load must take the new 60
    // ball calls and still keep this 9.
    edited.PowerupDaubs = 9;
    ASSERT_TRUE(config->SetConfigSimpleValue(edited));
    g.total_ball_calls = 60;
    config->SetGameConfig(g);
    EXPECT_EQ(config->ConfigSimpleValue().TotalBallCalls, 60);
    EXPECT_EQ(config->ConfigSimpleValue().PowerupDaubs, 9);
}

TEST_F(GameConfigTest, WriteAccessorsNeedTheAdminFlag) {
    config->SetGameConfig(GameplayData{});
    BallSpeedGame fast{1, 1, 1, 1};
    // A refused write returns false and leaves the record as it was, here 0.
    EXPECT_FALSE(config->SetBallSpeedGame(fast));
    EXPECT_FLOAT_EQ(config->BallSpeedGame()->card_1, 0.0f);
    remote.SetNow("Client_Admin_Panel", "true");
    EXPECT_TRUE(config->SetBallSpeedGame(fast));
    EXPECT_FLOAT_EQ(config->BallSpeedGame()->card_1, 1.0f);
}

TEST_F(GameConfigTest, ParseFloatValueUsesTheInvariantForm) {
    struct Row {
        const char* text;
        float value;
    };
    // A comma is not a decimal point: "1,000" gives 1000, and "1,5,9" gives 15, without the digits
    // after the second comma. Text that is empty or not a number gives 0.
    const Row rows[] = {{"12", 12}, {"", 0}, {"1,5,9", 15}, {"2.5", 2.5f}, {"abc", 0}, {"1,000", 1000}};
    for (const Row& r : rows) EXPECT_FLOAT_EQ(GameConfig::ParseFloatValue(r.text), r.value) << r.text;
}

TEST_F(GameConfigTest, DevPricesAndTheGemPackName) {
    // The default configuration is not a production one, so the prices are looked up under names
    // that start with "dev_".
    GlobalVars::configured = GlobalVarsConfig{};
    auto* globals = engine.CreateObject("Globals")->AddComponent<GlobalVars>();
    remote.SetNow("IAP_Price", R"({"dev_gem_pack1": "0.99", "dev_gem_pack6": "99.99"})");
    remote.SetNow("IAP_gem_quantities", R"({"dev_gem_pack1": "100", "dev_gem_pack2": "1,200"})");
    config->SetGameConfig(ConfigResponse{});
    EXPECT_EQ(globals->chestGemPack, "dev_gem_pack4b");
    EXPECT_FALSE(globals->ProdVersion);
    EXPECT_EQ(config->IAPpriceString()->gem_pack1, "0.99");
    // A pack missing from the price text gives an empty string.
    EXPECT_EQ(config->IAPpriceString()->gem_pack4b, "");
    EXPECT_FLOAT_EQ(config->IAPGemQuantities()->gem_pack1, 100);
    EXPECT_FLOAT_EQ(config->IAPGemQuantities()->gem_pack2, 1200);
    // A second load must not put the prefix on the stored name again, which would give
    // "dev_dev_gem_pack4b".
    config->SetGameConfig(ConfigResponse{});
    EXPECT_EQ(globals->chestGemPack, "dev_gem_pack4b");
}

}  // namespace
