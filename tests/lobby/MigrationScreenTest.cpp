// The migration screen: its table of resources, its slides and the confirmation that leads to the lobby,
// also after a failed one.
#include <gtest/gtest.h>

#include "lobby/MigrationResourcesPanelScript.h"
#include "lobby/MigrationScreenManager.h"
#include "platform/screens.h"
#include "platform/ui.h"
#include "store/SyncWorld.h"

namespace {

using engine::FakeReply;
using Migration = PlayerMigrationData;

// Builds one table entry from its earlier amounts, which go to pellumar, and its later ones, which
// go to quorrin. Power-ups and keys exist only on the earlier side here, as their later value is
// given in coins.
Migration::Resource Entry(double earlierTickets, int earlierGems, int earlierCoins, int powerUps, int keys,
                          int laterTickets, int laterGems, double laterCoins) {
    Migration::Resource r;
    r.pellumar.nBingoTickets = earlierTickets;
    r.pellumar.nGems = earlierGems;
    r.pellumar.nCoins = earlierCoins;
    r.pellumar.nPowerUps = powerUps;
    r.pellumar.nKeys = keys;
    r.quorrin.nBingoTickets = laterTickets;
    r.quorrin.nGems = laterGems;
    r.quorrin.nCoins = laterCoins;
    return r;
}

// Runs the real migration screen against a scripted backend; the lobby is an empty screen that
// only has to become active. Store data must be in place before Open, which loads the screen and
// steps twice before looking up its manager.
class MigrationScreen : public ::testing::Test {
  protected:
    void SetUp() override {
        w.engine.screens().Register(MigrationScreenManager::SCREEN_NAME, &MigrationScreenManager::Build);
        w.engine.screens().Register(MigrationScreenManager::LOBBY_SCREEN, [](engine::Screen&) {});
    }
    MigrationScreenManager* Open() {
        w.engine.screens().LoadScreen(MigrationScreenManager::SCREEN_NAME);
        w.Step(0.02f);
        w.Step(0.02f);
        return w.engine.FindObjectOfType<MigrationScreenManager>(true);
    }
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 0.02f) w.Step(0.02f);
    }
    std::string Cell(MigrationScreenManager* m, const std::string& name) const {
        engine::ScreenObject* o = m->object().FindDeep(name);
        auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
        // A missing cell gives a text that no case expects, so a misspelt name fails and is not
        // mistaken for an empty cell.
        return t ? t->text : "<none>";
    }
    void Tap(engine::Button* b) {
        ASSERT_NE(b, nullptr);
        // A tap that cannot be delivered fails here with the button's name. The step that follows
        // lets the engine handle the posted tap.
        ASSERT_TRUE(w.engine.PostTap(&b->object())) << b->object().name;
        w.Step(0.02f);
    }
    bool OnLobby() { return w.engine.screens().ActiveScreenName() == MigrationScreenManager::LOBBY_SCREEN; }

    SyncWorld w;
};

TEST_F(MigrationScreen, TheTableShowsOnlyEarlierAmountsAboveZeroAndRoundsHalvesToEven) {
    struct Case {
        std::vector<Migration::Resource> resources;
        std::vector<std::pair<std::string, std::string>> cells;
    };
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and 13.5 gives 14. The later 50
    // gems stay at 0 because no earlier gems stand against them. Power-ups and keys show their
    // entry's later coins, 300 and 100, while the coins row stays 0. Of two coin entries the last
    // one counts: 9 and 14, not a sum.
    const std::vector<Case> cases = {
        {{Entry(2.5, 0, 0, 0, 0, 20, 50, 0)}, {{"TicketsEarlier", "2"}, {"TicketsLater", "20"}, {"GemsLater", "0"}}},
        {{Entry(3.5, 0, 0, 0, 0, 30, 0, 0)}, {{"TicketsEarlier", "4"}}},
        {{Entry(0, 0, 0, 5, 0, 0, 0, 300), Entry(0, 0, 0, 0, 2, 0, 0, 100)},
         {{"Power-upsEarlier", "5"},
          {"Power-upsLater", "300"},
          {"KeysEarlier", "2"},
          {"KeysLater", "100"},
          {"CoinsEarlier", "0"},
          {"CoinsLater", "0"}}},
        {{Entry(0, 0, 40, 0, 0, 0, 0, 12.5), Entry(0, 0, 9, 0, 0, 0, 0, 13.5)},
         {{"CoinsEarlier", "9"}, {"CoinsLater", "14"}}},
        {{}, {{"TicketsEarlier", "0"}, {"BonusTickets", "0"}}},
    };
    for (const Case& c : cases) {
        w.store->playerMigrationData.info.resources = c.resources;
        w.store->playerMigrationData.info.bonus = {};
        // The screen is loaded anew for each case, so the table is built from the resources just
        // stored.
        MigrationScreenManager* m = Open();
        ASSERT_NE(m, nullptr);
        for (const auto& [cell, shown] : c.cells) EXPECT_EQ(Cell(m, cell), shown) << cell;
    }
}

TEST_F(MigrationScreen, SlidesArrowsAndTheStartButtonBroughtInOnce) {
    MigrationScreenManager* m = Open();
    Run(1);
    EXPECT_FALSE(m->leftButton->object().activeSelf());
    EXPECT_TRUE(m->rightButton->object().activeSelf());
    // Two taps in one move lead to the same slide: the number changes in the move's middle.
    Tap(m->rightButton.get());
    Tap(m->rightButton.get());
    Run(0.5f);
    EXPECT_EQ(m->activeTipPanel, 2);
    // The double tap made one move, from slide 1 to 2; this tap and the next, each given time to
    // finish, lead to 3 and 4.
    Tap(m->rightButton.get());
    Run(0.5f);
    Tap(m->rightButton.get());
    Run(0.6f);
    EXPECT_EQ(m->activeTipPanel, 4);
    EXPECT_EQ(m->titleText->text, "STILL SOME QUESTIONS?");
    EXPECT_FALSE(m->rightButton->object().activeSelf());
    ASSERT_TRUE(m->startButtonActive);
    // Still fading in: a tap does nothing.
    EXPECT_FALSE(m->startButton->interactable);
    // Calls the handler directly, past the button's own lock, so it must itself refuse while the
    // fade is running; no request may go out.
    m->OnStartButtonClicked();
    EXPECT_EQ(w.Sent("player_migration_update"), 0);
    Run(1);
    EXPECT_TRUE(m->startButton->interactable);
    EXPECT_FLOAT_EQ(m->startButton->object().rect.anchoredPosition.y, 115);
    Tap(m->leftButton.get());
    Run(0.5f);
    EXPECT_EQ(m->activeTipPanel, 3);
    // Going back from the last slide does not take the button away again: once brought in, it
    // stays.
    EXPECT_TRUE(m->startButton->object().activeSelf());
}

TEST_F(MigrationScreen, AFailedConfirmationOffersStartAgainAndTheRetryReachesTheLobby) {
    MigrationScreenManager* m = Open();
    // Three moves lead from slide 1 to the last one, where the start button comes in; the second
    // after the loop lets it finish fading.
    for (int i = 0; i < 3; ++i) {
        m->ShowNextTipPanel();
        Run(0.5f);
    }
    Run(1);
    // The reply arrives as ordinary text with a failing status in its body, so the screen has to
    // judge the body. It then shows the message and unlocks the button for another try.
    w.http.Script("player_migration_update", FakeReply::Text(R"({"status":500,"message":"try later","info":{}})"));
    Tap(m->startButton.get());
    Run(1);
    EXPECT_EQ(w.Sent("player_migration_update"), 1);
    EXPECT_TRUE(m->startButton->interactable);
    EXPECT_EQ(Cell(m, "MessageText"), MigrationScreenManager::SUBMIT_FAILED_MESSAGE);
    EXPECT_FALSE(OnLobby());

    // The backend already has it from the lost reply: that counts as done.
    w.http.Script("player_migration_update",
                  FakeReply::Text(R"({"status":460,"message":"Migration already submitted","info":{}})"));
    Tap(m->startButton.get());
    w.Step(0.02f);
    // Waits for both the submission and the login, for at most 200 steps of 0.02 s, or 4 s of
    // engine time, and goes on as soon as both are done.
    for (int i = 0; i < 200 && !(w.store->migrationSubmitted && w.store->loginCompleted); ++i) w.Step(0.02f);
    ASSERT_TRUE(w.store->migrationSubmitted);
    Run(1.0f);
    EXPECT_FALSE(OnLobby());
    // The lobby comes between about 1.0 and 1.3 s after both flags are set, so the screen stays
    // for a moment after success.
    Run(0.3f);
    EXPECT_TRUE(OnLobby());
    // One request for the failed try and one for the retry; waiting for the login must not send
    // another.
    EXPECT_EQ(w.Sent("player_migration_update"), 2);
    EXPECT_EQ(w.store->checkedMigrationUI, 1);
}

}  // namespace
