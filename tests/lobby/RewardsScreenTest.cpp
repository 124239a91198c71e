// The rewards screen after a round, as the lobby lays it out, on a stepped clock: the rows and their
// flight to the HUD, the chests rolled at Init and their panels, opening, the claim and the milestone panel.
#include <gtest/gtest.h>

#include "collections/MilestoneMaterialsPanelScript.h"
#include "collections/PostBingoChestRewardScript.h"
#include "collections/RewardsFixture.h"
#include "collections/RewardsScreenManager.h"
#include "lobby/CollectionsRoomScreenBuilder.h"
#include "platform/screens.h"

namespace {

// Fixture that shows the rewards screen on its own and drives it by time. Enter() starts a round,
// and tests then move to moments on the clock with RunTo() and look just before and just after an
// expected change, which pins the timing to a narrow window.
class RewardsScreen : public RewardsFixture {
  protected:
    // Set by the screen's build function and owned by the engine, so it must not be used once the
    // screen has removed itself.
    RewardsScreenManager* screen = nullptr;
    bool finished = false;
    double finishedAt = -1;

    void SetUp() override {
        RewardsFixture::SetUp();
        // The piece asks for 5 common and 2 unique materials. With the 3 common ones in stock
        // below, these are the figures behind texts such as "10/5" and "3/2".
        materials->piecesDifficultyData.difficulty = {{1, "easy", 5, 0, 0, 0, 2}};
        store->materialsData.info.material_common = 3;
        engine.screens().Register("rewards", [this](engine::Screen& s) { screen = BuildRewardsScreen(s); });
        engine.screens().LoadScreen("rewards");
        // The screen is built during loading, and the short step lets it start before a test
        // touches it.
        engine.Step(0.005f);
        ASSERT_NE(screen, nullptr);
    }
    void TearDown() override {
        // Tests change the sequencer's speed directly or through skip, so it goes back to normal
        // before the base class takes the world down.
        engine.sequencer().timeScale = 1;
        RewardsFixture::TearDown();
    }
    // Init and AnimateEnter as the lobby runs them; the clock starts at the entry.
    void Enter(int xp, int coins, int tickets, std::array<int, 6> chests) {
        // In the chest counts, index 0 is Wooden, 1 is Bronze and 3 is Golden. Init comes first
        // because it rolls the chests; the callback must be in place before the entry starts the
        // sequence that ends in it.
        screen->Init(xp, coins, tickets, chests[0], chests[1], chests[2], chests[3], chests[4], chests[5], hud);
        screen->SetOnSequenceCompletedCallback([this] {
            finished = true;
            finishedAt = clock;
        });
        Mark();
        screen->AnimateEnter();
    }
    std::vector<PostBingoChestRewardScript*> Chests() const {
        std::vector<PostBingoChestRewardScript*> out;
        for (auto& c : screen->rewardChestsList) out.push_back(c.get());
        return out;
    }
    static bool Shown(const engine::ScreenObject* o) { return o && o->activeInHierarchy(); }
    // Stricter than Shown(): the button must be visible and also accept taps. The two differ while
    // a button is still appearing.
    static bool Takes(const engine::ScreenObject* o) {
        const auto* b = o ? o->GetComponent<engine::Button>() : nullptr;
        return Shown(o) && b && b->IsInteractable();
    }
    std::string Label(const engine::ScreenObject* icon) const {
        return icon->Find("parent/amount text")->GetComponent<engine::Text>()->text;
    }
    // Counts the icons in flight by name among the children of the chest's own panel.
    int FlyingMaterials(const PostBingoChestRewardScript* chest) const {
        int n = 0;
        for (const auto& child : chest->object().Find("parent/Rewards Panel")->children())
            n += child->name == "flying material";
        return n;
    }
    void Tap(engine::ScreenObject* o) {
        ASSERT_TRUE(engine.PostTap(o));
        // The step and the clock move together by 5 ms. Without the second line, each tap would
        // shift all later RunTo() times.
        engine.Step(0.005f);
        clock += 0.005;
    }
};

// Rewards are settled at Init, before the animation, so leaving early cannot lose them; the rest
// of the test pins when the panels and buttons appear.
TEST_F(RewardsScreen, ChestsAreRolledCreditedAndSavedAtInitAndTheirPhaseFollowsTheClock) {
    DefineChest("Wooden", 3);
    DefineChest("Golden", 5, "rare", 2);
    const int savesBefore = settings.SaveCount();
    Enter(10, 0, 0, {2, 0, 0, 1, 0, 0});
    const auto opened = EventsNamed("round_chest_open");
    ASSERT_EQ(opened.size(), 3u);
    // One event for each chest, in the order of the kinds: two Wooden, then the Golden.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(opened[i].parameters.at(0), engine::AnalyticsParameter::Text("chest_id", i < 2 ? "Wooden" : "Golden"))
            << i;
    EXPECT_EQ(store->materialsData.info.material_common, 3 + 3 + 3 + 3);  // saved before anything is shown
    // Two of the Golden chest's five materials are rare, which leaves three for the common sum
    // above.
    EXPECT_EQ(store->materialsData.info.material_rare, 2);
    engine.Step(0.005f);
    clock += 0.005;
    EXPECT_EQ(settings.SaveCount() - savesBefore, 1);  // three requests, one write
    // The chests are already credited, but their panels are not built until the chest phase at 3
    // s.
    EXPECT_TRUE(screen->rewardChestsList.empty());

    // The title changes at 3.0 s, when the phase begins.
    RunTo(2.99);
    EXPECT_NE(screen->titleText->text, RewardsScreenManager::CHESTS_TITLE);
    RunTo(3.01);
    EXPECT_EQ(screen->titleText->text, RewardsScreenManager::CHESTS_TITLE);
    ASSERT_EQ(Chests().size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Chests()[static_cast<std::size_t>(i)]->chestIndex, i);
    RunTo(4.09);
    EXPECT_FALSE(Shown(Chests()[0]->button.get()));
    RunTo(4.11);  // 3.0 + 0.2 x 3 + 0.5
    EXPECT_TRUE(Shown(Chests()[2]->button.get()));
    // The buttons appear at 4.1 s but do not take taps yet; by 4.26 s they do.
    EXPECT_FALSE(Takes(Chests()[2]->button.get()));
    RunTo(4.26);
    EXPECT_TRUE(Takes(Chests()[2]->button.get()));
    // The open-all button follows the same pattern later: visible at about 4.45 s and tappable by
    // 4.61 s.
    RunTo(4.44);
    EXPECT_FALSE(Shown(screen->openAllButton.get()));
    RunTo(4.46);
    EXPECT_TRUE(Shown(screen->openAllButton.get()));
    EXPECT_FALSE(Takes(screen->openAllButton.get()));
    RunTo(4.61);
    EXPECT_TRUE(Takes(screen->openAllButton.get()));
}

TEST_F(RewardsScreen, SkipRunsTheLaterTimingsFasterAndNotAfterTheEnd) {
    DefineChest("Wooden", 3);
    DefineChest("Golden", 5);
    // Skip doubles the speed. It is clicked at the very start, so the whole timeline is halved.
    gameplay.skip_button_speedx = 2;
    config->SetGameConfig(gameplay);
    Enter(10, 0, 0, {2, 0, 0, 1, 0, 0});
    screen->OnSkipButtonClicked();
    EXPECT_TRUE(params->postBingoSkipped);
    RunTo(2.04);
    // While no panel has been built there is no first chest to index, and that counts as not
    // shown.
    EXPECT_FALSE(Chests().empty() ? false : Shown(Chests()[0]->button.get()));
    RunTo(2.06);  // 4.1 / 2
    ASSERT_EQ(Chests().size(), 3u);
    EXPECT_TRUE(Shown(Chests()[0]->button.get()));
}

// With no chests, the sequence ends at 3 s, where the chest phase would have begun.
TEST_F(RewardsScreen, WithoutChestsItCallsBackAt3AndALateSkipChangesNothing) {
    Enter(10, 5, 5, {0, 0, 0, 0, 0, 0});
    RunTo(2.99);
    EXPECT_FALSE(finished);
    RunTo(3.01);
    EXPECT_TRUE(finished);
    EXPECT_FALSE(Shown(&screen->background->object()));
    engine.sequencer().timeScale = 1;  // as the lobby's callback does
    // A skip after the end must leave both the speed and the skipped mark alone, or it would speed
    // up whatever the lobby shows next.
    screen->OnSkipButtonClicked();
    EXPECT_FLOAT_EQ(engine.sequencer().timeScale, 1);
    EXPECT_FALSE(params->postBingoSkipped);
    RunTo(3.6);
    EXPECT_EQ(engine.Find("RewardsScreen"), nullptr);
}

// The HUD is first preset with the amounts to come, then the icons fly in. Coins are 0, so their
// row stays hidden and no coins fly.
TEST_F(RewardsScreen, RowsEnterAndFlyIntoTheHudWithoutPayingAgain) {
    Enter(120, 0, 5, {0, 0, 0, 0, 0, 0});
    EXPECT_EQ(screen->xpAmountText->text, "x120");
    EXPECT_EQ(screen->ticketsAmountText->text, "x5");
    EXPECT_FALSE(screen->coinsRewardParent->activeSelf());
    EXPECT_EQ(hud->Names(), (std::vector<std::string>{"preset xp 120", "preset tickets 5"}));
    RunTo(1.74);
    // Still just the two presets, so the flight has not begun.
    EXPECT_EQ(hud->calls.size(), 2u);
    RunTo(1.95);
    ASSERT_NE(hud->Find("xp"), nullptr);
    EXPECT_EQ(hud->Find("xp")->amount, 120);
    // The icons stand for the amount without matching it one for one: 120 XP fly as 10 icons,
    // while 5 tickets fly as 5.
    EXPECT_EQ(hud->Find("xp")->icons, 10);
    // Measured from the preset to the flight. The tolerance of 0.006 s is slightly more than one 5
    // ms step.
    EXPECT_NEAR(hud->Find("xp")->at - hud->calls.front().at, 1.75, 0.006);
    ASSERT_NE(hud->Find("tickets"), nullptr);
    EXPECT_EQ(hud->Find("tickets")->icons, 5);
    EXPECT_NEAR(hud->Find("tickets")->at - hud->Find("xp")->at, 0.1, 0.006);
    EXPECT_EQ(hud->Find("coins"), nullptr);
    // The balances keep the fixture's values: the flight is display and must not credit the
    // rewards a second time.
    EXPECT_EQ(store->nBingoTickets, 100);
    EXPECT_EQ(store->nCoins, 100);
}

TEST_F(RewardsScreen, AnOpenedChestShowsItsMaterialsAndTheClaimGathersThem) {
    DefineChest("Golden", 10, "unique", 3);  // common 7, unique 3
    Enter(10, 0, 0, {0, 0, 0, 1, 0, 0});
    RunTo(4.7);
    ASSERT_EQ(Chests().size(), 1u);
    PostBingoChestRewardScript* chest = Chests()[0];
    EXPECT_EQ(Label(chest->commonMaterialsObject.get()), "x7");
    EXPECT_EQ(Label(chest->uniqueMaterialsObject.get()), "Unique x3");
    EXPECT_EQ(chest->uniqueMaterialsObject->Find("parent/icon")->GetComponent<engine::Image>()->sprite,
              sprites->GetCollectionUniqueMaterialSprite("collection_4"));
    // Without this check, the comparison above would also pass with two empty sprite names.
    EXPECT_FALSE(sprites->GetCollectionUniqueMaterialSprite("collection_4").empty());
    Tap(chest->button.get());
    EXPECT_TRUE(chest->isOpen);
    // The claim starts by itself 2.5 s after the opening, and the times below count from it.
    const double claimAt = clock + 2.5;  // the last single opening
    RunTo(claimAt - 0.01);
    EXPECT_EQ(FlyingMaterials(chest), 0);
    RunTo(claimAt + 0.02);
    // Seven common materials fly as four icons and three unique ones as three.
    EXPECT_EQ(FlyingMaterials(chest), 4 + 3);
    EXPECT_EQ(screen->materialsAnimationObjects[0].size(), 4u);
    EXPECT_EQ(screen->materialsAnimationObjects[4].size(), 3u);
    RunTo(claimAt + 1.2);
    // The row keeps one place for each kind, in the same order as the animation lists: 0 is common
    // and 4 is unique. Its labels give the full amounts, so x7 stands although four icons flew,
    // and a kind that was not won stays hidden.
    engine::ScreenObject* row = screen->collectedMaterialsParent.get();
    EXPECT_EQ(Label(row->child(0)), "x7");
    EXPECT_EQ(Label(row->child(4)), "x3");
    EXPECT_FALSE(row->child(1)->activeSelf());
    RunTo(claimAt + 5.45);
    EXPECT_FALSE(Shown(screen->continueButton.get()));
    RunTo(claimAt + 5.53);  // an incomplete collection: the materials fly into the panel first
    EXPECT_TRUE(Shown(screen->continueButton.get()));
    MilestoneMaterialsPanelScript* panel = screen->materialsPanelScript.get();
    // 3 in stock plus 7 from the chest against the 5 required; a surplus is shown as it is and not
    // cut to 5/5.
    EXPECT_EQ(panel->materialsCounter[0]->Find("amount")->GetComponent<engine::Text>()->text, "10/5");
    EXPECT_EQ(panel->materialsCounter[4]->Find("amount")->GetComponent<engine::Text>()->text, "3/2");
    RunTo(claimAt + 5.8);
    Tap(screen->continueButton.get());
    // With chests, the lobby's callback waits for the tap on continue, unlike the round without
    // chests.
    EXPECT_TRUE(finished);
    RunTo(claimAt + 6.4);
    EXPECT_EQ(engine.Find("RewardsScreen"), nullptr);
}

TEST_F(RewardsScreen, ACompletedCollectionShowsItsFaceAndTheContinueButtonSooner) {
    store->collectionsProgressData = CollectionsProgressData{};
    store->collectionsProgressData.info.collections_progress = {Stored("collection_4", {1, 2, 3, 4, 5, 6, 7, 8, 9})};
    // The finished collection has to be known before Enter(), as the panel picks its face at Init.
    progress->UpdateProgressData(store->collectionsProgressData);
    DefineChest("Wooden", 2);
    Enter(10, 0, 0, {1, 0, 0, 0, 0, 0});
    EXPECT_TRUE(screen->materialsPanelScript->completedCollectionPanel->activeSelf());
    RunTo(4.7);
    screen->OnOpenAllButtonClicked();
    // After open-all the claim starts after 3.0 s, compared with 2.5 s after a single opening.
    const double claimAt = clock + 3.0;
    RunTo(claimAt + 4.2);
    EXPECT_FALSE(Shown(screen->continueButton.get()));
    // Continue comes about 4.25 s after the claim, some 1.25 s sooner than with an incomplete
    // collection, where the flight into the panel comes first.
    RunTo(claimAt + 4.28);
    EXPECT_TRUE(Shown(screen->continueButton.get()));
    EXPECT_TRUE(Shown(screen->collectedMaterialsParent.get()));  // nothing flies into a completed panel
}

TEST_F(RewardsScreen, OpenAllOpensOnlyTheRestAndAnOpenedChestRevealsInRealTime) {
    DefineChest("Wooden", 2);
    DefineChest("Bronze", 3, "uncommon", 1);
    Enter(10, 0, 0, {1, 1, 0, 0, 0, 0});
    RunTo(4.5);
    // The first chest is opened by hand, so open-all has just the second one left to open.
    Tap(Chests()[0]->button.get());
    screen->OnOpenAllButtonClicked();
    EXPECT_TRUE(Chests()[0]->isOpen);
    EXPECT_FALSE(Chests()[1]->isOpen);  // open-all does not mark them
    // The second chest's two icons: 0.85 s into its opening, then 0.125 s apart whatever the time scale.
    engine.sequencer().timeScale = 4;
    engine::ScreenObject* grid = Chests()[1]->chestMaterialsParent.get();
    const double start = clock;
    auto shown = [grid] {
        // Counts how many of the two icons are revealed, 0 to 2.
        return int(grid->child(0)->child(0)->activeSelf()) + int(grid->child(1)->child(0)->activeSelf());
    };
    // The time scale of 4 shortens the first wait to 0.85 / 4 = 0.2125 s. The gap to the second
    // icon stays 0.125 s, so one icon shows at +0.12 s and two at +0.14 s; scaled, the gap would
    // be about 0.03 s.
    RunTo(start + 0.85 / 4 + 0.01);
    EXPECT_EQ(shown(), 1);
    RunTo(start + 0.85 / 4 + 0.12);
    EXPECT_EQ(shown(), 1);
    RunTo(start + 0.85 / 4 + 0.14);
    EXPECT_EQ(shown(), 2);
}

TEST_F(RewardsScreen, AKindWithoutARollBuildsNoPanel) {
    DefineChest("Golden", 2);
    Enter(10, 0, 0, {1, 0, 0, 1, -3, 0});  // no Wooden entry; a negative count is none
    EXPECT_EQ(EventsNamed("round_chest_open").size(), 1u);
    EXPECT_EQ(screen->platinumChestAmount, 0);
    RunTo(3.01);
    ASSERT_EQ(Chests().size(), 1u);
    // The index counts the panels that were built and not the kinds, so the Golden chest gets 0.
    EXPECT_EQ(Chests()[0]->chestIndex, 0);
    // One line, for the Wooden chest that has no definition; the negative count is passed over
    // without one.
    EXPECT_EQ(LogLinesContaining("no panel for it"), 1);
}

TEST_F(RewardsScreen, TheMilestonePanelRisesToItsRequirement) {
    MilestoneMaterialsPanelScript* panel = screen->materialsPanelScript.get();
    // In stock are 3 common materials; required are 5 common and 2 legendary, the latter at index
    // 3.
    panel->Init("collection_4", 1, 1, AvailablePiecesMaterials{3, 0, 0, 0, 0}, RequiredPieceMaterials{5, 0, 0, 2, 0});
    engine::ScreenObject* common = panel->materialsCounter[0].get();
    auto amount = [](engine::ScreenObject* c) { return c->Find("amount")->GetComponent<engine::Text>(); };
    EXPECT_EQ(amount(common)->text, "3/5");
    // Red marks a counter that is still short of its requirement.
    EXPECT_EQ(amount(common)->color, panel->redTextColor);
    EXPECT_FALSE(panel->materialsCounter[1]->activeSelf());  // not needed
    Mark();
    panel->AddMaterials(MaterialType::Common, 2);
    // The number jumps at once, while the tick and the white colour follow 0.15 s later.
    EXPECT_EQ(amount(common)->text, "5/5");
    RunTo(0.14);
    EXPECT_FALSE(common->Find("completed icon")->activeSelf());
    RunTo(0.16);
    EXPECT_TRUE(common->Find("completed icon")->activeSelf());
    EXPECT_EQ(amount(common)->color, engine::Color::White());
    panel->AddMaterials(MaterialType::Legendary, 1);
    RunTo(0.5);
    // 1 of 2 is still short, so no tick appears even after the wait.
    EXPECT_EQ(amount(panel->materialsCounter[3].get())->text, "1/2");
    EXPECT_FALSE(panel->materialsCounter[3]->Find("completed icon")->activeSelf());
}

// Two gaps in the configuration: with no difficulty entry there is nothing to count towards, and a
// skip speed of 0 would bring the sequence to a halt, so it is raised to 1 and logged.
TEST_F(RewardsScreen, AMissingRequirementHidesEveryCounterAndASlowSkipCountsAsOne) {
    materials->piecesDifficultyData.difficulty.clear();
    gameplay.skip_button_speedx = 0;
    config->SetGameConfig(gameplay);
    Enter(10, 0, 0, {0, 0, 0, 0, 0, 0});
    for (auto& counter : screen->materialsPanelScript->materialsCounter) EXPECT_FALSE(counter->activeSelf());
    EXPECT_FLOAT_EQ(screen->skipButtonSpeedX, 1);
    EXPECT_EQ(LogLinesContaining("below 1"), 1);
}

}  // namespace
