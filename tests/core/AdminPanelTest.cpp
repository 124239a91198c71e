/*
 * Drives the admin panel with taps and typed text in a headless engine and checks what arrives in
 * the game configuration. The fixture publishes a remote configuration with the panel's flag on,
 * and leaves loading the values and building the panel to separate helpers, so that a test can
 * choose their order or change the flag first. Edits go from an input field through the save
 * button into GameConfig, and the tests read them back there. A refused value or a flag that has
 * been switched off must leave the configuration as it was.
 */
#include <gtest/gtest.h>

#include "core/ClientAdminScripts.h"
#include "core/ConfigFetch.h"
#include "core/GameConfig.h"
#include "platform/frame.h"
#include "platform/headless/HeadlessRemoteConfig.h"
#include "platform/log.h"
#include "platform/services.h"

using namespace engine;

namespace {

class AdminPanelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Services::Set<RemoteConfig>(&remote);
        // The flag is text, not a boolean. It has to be set before BuildPanel, which decides there
        // what to show, and it is consulted again on saving.
        remote.SetNow("Client_Admin_Panel", "true");
        remote.SetNow("Android_in_app_update", R"({"Flexible_Update": "1.4", "Fixed_Update": "1.2"})");
        config = engine.CreateObject("GameConfig")->AddComponent<GameConfig>();
        // The recent log is shared by the whole process, so it is emptied for Log::Contains to see
        // only this test's lines.
        Log::ClearRecent();
    }
    // The registry holds the address of `remote`, which dies with the fixture.
    void TearDown() override { Services::Clear(); }

    void LoadConfig() {
        // Cooldown, daubs and the coin and chest cell records are left unset on purpose: the tests
        // rely on a number showing as 0 and a missing record as empty text. The four card times
        // differ, so a mix-up between cards would show.
        GameplayData g;
        g.ball_call_time.card_1 = 3;
        g.ball_call_time.card_2 = 2.75;
        g.ball_call_time.card_3 = 2.5;
        g.ball_call_time.card_4 = 2;
        g.total_ball_calls = 40;
        g.rateus_duration = 5;
        g.hourly_bonus_time = 60;
        config->SetGameConfig(g);
    }
    // The frame after building lets the new objects start before the first tap.
    void BuildPanel() {
        admin = ClientAdminScripts::Build(nullptr);
        engine.Step(0.016f);
    }
    // Loads the configuration, builds the panel and opens it with the admin button.
    void Open() {
        // The configuration must be loaded before the tap, since the button does not open the
        // panel without it. `panel` is null until this has run.
        LoadConfig();
        BuildPanel();
        Tap(&admin->AdminPanelButton->object());
        panel = admin->AdminClientpanel->GetComponent<ConfigFetch>();
        ASSERT_TRUE(admin->AdminClientpanel->activeSelf());
        ASSERT_NE(panel, nullptr);
    }
    // The tap is only posted here; the frame that follows handles it, so its effects can be
    // checked on return. A failed assertion leaves this helper, not the calling test.
    void Tap(ScreenObject* o) {
        ASSERT_TRUE(engine.PostTap(o)) << o->name;
        engine.Step(0.016f);
    }
    void TapNamed(const std::string& name) { Tap(admin->AdminClientpanel->FindDeep(name)); }
    // totalPanel is the index of the page shown, counted from 0. The page must be 0 to 2: Next
    // stays on the last page, so a higher number would keep the loop going for ever.
    void GoToPage(int page) {
        while (panel->totalPanel < page) TapNamed("NextButton");
        while (panel->totalPanel > page) TapNamed("BackButton");
    }
    const ConfigSimpleValue& Simple() { return config->ConfigSimpleValue(); }

    Engine engine;
    HeadlessRemoteConfig remote;
    GameConfig* config = nullptr;
    ClientAdminScripts* admin = nullptr;
    ConfigFetch* panel = nullptr;
};

TEST_F(AdminPanelTest, WithTheFlagOffNothingShows) {
    // Changed before BuildPanel, so the panel is built with the flag already off.
    remote.SetNow("Client_Admin_Panel", "false");
    LoadConfig();
    BuildPanel();
    EXPECT_FALSE(admin->_isAdminPanelactive);
    EXPECT_FALSE(admin->AdminPanelButton->object().activeSelf());
    EXPECT_FALSE(admin->AdminClientpanel->activeSelf());
    EXPECT_FALSE(admin->localConfigValue->activeSelf());
}

TEST_F(AdminPanelTest, OpensOnlyOnceTheConfigurationIsLoadedAndShowsItsValues) {
    // Built without LoadConfig: the button already shows, but a tap only logs a line until the
    // values are there.
    BuildPanel();
    ASSERT_TRUE(admin->AdminPanelButton->object().activeSelf());
    Tap(&admin->AdminPanelButton->object());
    EXPECT_FALSE(admin->AdminClientpanel->activeSelf());
    EXPECT_TRUE(Log::Contains("Admin panel: the configuration is not loaded yet"));

    LoadConfig();
    Tap(&admin->AdminPanelButton->object());
    ASSERT_TRUE(admin->AdminClientpanel->activeSelf());
    panel = admin->AdminClientpanel->GetComponent<ConfigFetch>();
    EXPECT_EQ(panel->BallSpeedCard_2->text(), "2.75");
    EXPECT_EQ(panel->TotalBallCalls->text(), "40");
    EXPECT_EQ(panel->HourlyBonusTime->text(), "60");
    // LoadConfig never sets the cooldown. A plain number shows its default 0, whereas a field of a
    // record that does not exist stays blank.
    EXPECT_EQ(panel->PowerUpCoolDown->text(), "0");
    EXPECT_EQ(panel->CoinCellCard_1->text(), "");  // no coin-cell record exists
    EXPECT_EQ(panel->AndroidFlexibleupdate->text, "Flexible Update Version: 1.4");
    EXPECT_EQ(panel->AndroidFixedupdate->text, "Fixed Update Version: 1.2");
    EXPECT_EQ(panel->ClientAdminPanel->text, "Client Admin Panel Is Active: True");
    // No price entry is set in this test, so the label ends after the colon and its space.
    EXPECT_EQ(panel->IapPriceGem_pack1->text, "Price For Gem Pack 1: ");

    TapNamed("CloseButton");
    EXPECT_FALSE(admin->AdminClientpanel->activeSelf());
}

TEST_F(AdminPanelTest, BackAndNextWalkThePages) {
    Open();
    ASSERT_EQ(panel->Panels.size(), 3u);
    EXPECT_FALSE(panel->backBtn->object().activeSelf());
    EXPECT_TRUE(panel->nextBtn->object().activeSelf());
    EXPECT_FALSE(panel->Panels[1]->activeSelf());
    GoToPage(2);
    EXPECT_TRUE(panel->backBtn->object().activeSelf());
    EXPECT_FALSE(panel->nextBtn->object().activeSelf());
    EXPECT_TRUE(panel->Panels[2]->activeSelf());
    EXPECT_FALSE(panel->Panels[0]->activeSelf());
    // Called directly, because the button is inactive on the last page and cannot be tapped there.
    panel->Nextbutton();  // past the last page: stays
    EXPECT_EQ(panel->totalPanel, 2);
}

TEST_F(AdminPanelTest, ASavedEditReachesTheConfiguration) {
    Open();
    GoToPage(1);
    panel->BallSpeedCard_2->SetText("3.5");
    // This record does not exist yet, so all four inputs need a value: filling only some of them
    // makes the save fail.
    for (InputField* in : {panel->CoinCellCard_1, panel->CoinCellCard_2, panel->CoinCellCard_3, panel->CoinCellCard_4})
        in->SetText("0.25");
    GoToPage(2);
    // The spaces must be trimmed, and 75 is the highest count accepted; 76 is refused in the test
    // further down.
    panel->TotalBallCalls->SetText(" 75 ");
    panel->HourlyBonusTime->SetText("1.5");
    panel->PowerUpDaubs->SetText("12");
    Tap(&panel->SkipButtonOn->object());
    TapNamed("SaveButton");

    // An empty status means that nothing was refused.
    EXPECT_EQ(panel->statusText->text, "");
    EXPECT_FLOAT_EQ(config->BallSpeedGame()->card_2, 3.5f);
    // Card 1 was not typed into, so it keeps the loaded 3 while card 2 changes beside it.
    EXPECT_FLOAT_EQ(config->BallSpeedGame()->card_1, 3.0f);
    ASSERT_TRUE(config->GetCoinCell().has_value());
    EXPECT_FLOAT_EQ(config->GetCoinCell()->card_4, 0.25f);
    EXPECT_FALSE(config->GetChestsCell().has_value());  // left empty: not made
    EXPECT_EQ(Simple().TotalBallCalls, 75);
    EXPECT_FLOAT_EQ(Simple().HourlyBonusTime, 1.5f);
    EXPECT_EQ(Simple().PowerupDaubs, 12);
    EXPECT_EQ(Simple().PowerupCooldown, 0);  // shown 0 and untouched: not an edit
    EXPECT_TRUE(Simple().SkipButtonOn);
}

TEST_F(AdminPanelTest, ARefusedValueSavesNothing) {
    struct Row {
        // A pointer to member, because the table is built before Open() has set `panel`.
        InputField* ConfigFetch::*field;
        const char* text;
        const char* shownAfter;       // the stored value shown again
        const char* named = nullptr;  // the input the message names, when not the typed one
    };
    // The counts 0 and 76 sit just outside the accepted 1 to 75. A refused field goes back to its
    // stored value, so "76" turns into "40" again. In the last row the typed 0.5 is itself valid
    // and stays, and the message names the first empty input instead.
    const Row rows[] = {
        {&ConfigFetch::TotalBallCalls, "0", "40"},
        {&ConfigFetch::TotalBallCalls, "76", "40"},
        {&ConfigFetch::TotalBallCalls, "-3", "40"},
        {&ConfigFetch::TotalBallCalls, "12.5", "40"},
        {&ConfigFetch::PowerUpCoolDown, "abc", "0"},
        {&ConfigFetch::RateUsDuration, "-1", "5"},
        {&ConfigFetch::BallSpeedCard_3, "-1", "2.5"},
        {&ConfigFetch::BallSpeedCard_3, "0", "2.5"},
        {&ConfigFetch::BallSpeedCard_3, "fast", "2.5"},
        {&ConfigFetch::HourlyBonusTime, "-2", "60"},
        // One of four for a record not made yet: the three left empty are refused.
        {&ConfigFetch::ChestsCellCard_2, "0.5", "0.5", "ChestsCellCard_1"},
    };
    Open();
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.text));
        InputField* bad = panel->*r.field;
        // Two valid edits go along with each bad value. Saving is all or nothing, so neither the 4
        // nor the 9 may reach the configuration.
        panel->BallSpeedCard_1->SetText("4");
        panel->PowerUpDaubs->SetText("9");
        bad->SetText(r.text);
        TapNamed("SaveButton");

        EXPECT_FLOAT_EQ(config->BallSpeedGame()->card_1, 3.0f);
        EXPECT_FLOAT_EQ(config->BallSpeedGame()->card_3, 2.5f);
        EXPECT_EQ(Simple().PowerupDaubs, 0);
        EXPECT_EQ(Simple().TotalBallCalls, 40);
        EXPECT_EQ(Simple().PowerupCooldown, 0);
        EXPECT_EQ(Simple().RateusDuration, 5);
        EXPECT_FLOAT_EQ(Simple().HourlyBonusTime, 60.0f);
        EXPECT_FALSE(config->GetChestsCell().has_value());
        // Without an explicit name, the message must contain the object name of the input that was
        // typed into.
        std::string named = r.named ? r.named : bad->object().name;
        EXPECT_NE(panel->statusText->text.find(named), std::string::npos) << panel->statusText->text;
        EXPECT_EQ(bad->text(), r.shownAfter);
        EXPECT_EQ(panel->BallSpeedCard_1->text(), "4");  // the valid edit waits for the next save
        // Puts the stored values back, so that this row's leftovers cannot fail the next one.
        panel->CancelValue();
    }
    EXPECT_TRUE(Log::Contains("Admin panel: Not saved: "));

    // Once the refused value is fixed, the same edit goes through.
    panel->BallSpeedCard_1->SetText("4");
    // 1 is the lowest count accepted.
    panel->TotalBallCalls->SetText("1");
    TapNamed("SaveButton");
    EXPECT_FLOAT_EQ(config->BallSpeedGame()->card_1, 4.0f);
    EXPECT_EQ(Simple().TotalBallCalls, 1);
}

TEST_F(AdminPanelTest, NothingIsSavedOnceTheFlagIsOff) {
    Open();
    panel->TotalBallCalls->SetText("50");
    // Switched off after the panel was opened: the save has to read the flag again and not rely on
    // its state at opening.
    remote.SetNow("Client_Admin_Panel", "false");
    TapNamed("SaveButton");
    EXPECT_EQ(Simple().TotalBallCalls, 40);
    EXPECT_EQ(panel->statusText->text, "Not saved: the admin panel is switched off");
}

TEST_F(AdminPanelTest, CancelDiscardsInputAndReadsTheRemotePrices) {
    // Set before Open, so the prices are there whenever the panel reads them. The "4b" label takes
    // its 9.99 from the key dev_gem_pack4.
    remote.SetNow("IAP_Price", R"({"dev_gem_pack1": "0.99", "dev_gem_pack4": "9.99"})");
    remote.SetNow("IAP_gem_quantities", R"({"dev_gem_pack1": "100"})");
    Open();
    panel->TotalBallCalls->SetText("70");
    TapNamed("CancelButton");
    EXPECT_EQ(panel->TotalBallCalls->text(), "40");
    EXPECT_EQ(Simple().TotalBallCalls, 40);
    EXPECT_EQ(panel->IapPriceGem_pack1->text, "Price For Gem Pack 1: 0.99");
    EXPECT_EQ(panel->IapPriceGem_pack4b->text, "Price For Gem Pack 4b: 9.99");
    EXPECT_EQ(panel->IAPGemQuantitiesGem_pack1->text, "Quantity For Gem Pack 1: 100");
}

}  // namespace
