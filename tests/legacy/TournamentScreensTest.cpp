// The early tournament screens: the selector's switch, the card selection's overlay with its grand
// prize once per run, and the placeholder leaderboard's rows from scripted draws.
#include <gtest/gtest.h>

#include <deque>
#include <utility>
#include <vector>

#include "legacy/OlderScreenParts.h"
#include "legacy/TournamentSelection.h"
#include "platform/frame.h"
#include "platform/screens.h"
#include "platform/ui.h"

namespace {

// The two statics that TearDown clears belong to the classes, not to the engine, so they would
// outlive the engine that is made anew for each test and carry a tournament from one test into the
// next.
class TournamentScreensTest : public ::testing::Test {
  protected:
    engine::Engine engine;
    void TearDown() override {
        TournamentSelection::isTournament = false;
        TournamentCardSelection::isOpenedBefore = false;
    }
    // The screen is made at the end of one frame and starts in the next.
    void Open(const std::string& name) {
        engine.screens().LoadScreen(name);
        engine.Step(0.016f);
        engine.Step(0.016f);
    }
};

// A missing path and an object without a Text both give "(none)", so a wrong path fails as a
// readable mismatch and not as a null access. The row itself must not be null.
std::string TextOf(engine::ScreenObject* row, const std::string& path) {
    engine::ScreenObject* o = row->Find(path);
    return o && o->GetComponent<engine::Text>() ? o->GetComponent<engine::Text>()->text : "(none)";
}

TEST_F(TournamentScreensTest, RowsComeFromTheDrawsInTheirOrderWithInclusiveRanges) {
    // Row 1 reads level 20, a 1 that makes round 1 played, 3 cards, factor 1100 and a 0 that
    // leaves round 2 unplayed. Row 2 reads level 11 and a 0 for round 1.
    std::deque<int> draws = {20, 1, 3, 1100, 0, /* row 2: */ 11, 0};
    std::vector<std::pair<int, int>> ranges;
    engine::ScreenObject* parent = engine.CreateObject("board");
    // Drawn when made: the draw source is set before the controller wakes.
    parent->SetActive(false);
    auto* board = parent->AddComponent<LeaderboardController>();
    // The range is noted before the answer is given, and an empty queue answers 0. A draw too many
    // therefore shows up as an extra pair in the ranges and does not read past the script.
    board->draw = [&](int from, int to) {
        ranges.emplace_back(from, to);
        const int value = draws.empty() ? 0 : draws.front();
        if (!draws.empty()) draws.pop_front();
        return value;
    };
    engine::ScreenObject* list = parent->AddChild("players");
    board->playersParent = list;
    board->itemCount = 2;
    // The child names given here are the paths that the checks look up, so the two must change
    // together.
    board->rowTemplate = [](engine::ScreenObject& root) {
        auto* row = root.AddComponent<LeaderboardPlayer>();
        engine::ScreenObject* face = root.AddChild("defaultView");
        row->defaultView = face;
        row->RoundDetailsView = root.AddChild("RoundDetailsView");
        row->rankText = engine::MakeText(face, "rank", {}, {}, "");
        row->levelText = engine::MakeText(face, "level", {}, {}, "");
        row->nameText = engine::MakeText(face, "name", {}, {}, "");
        row->totalScoreText = engine::MakeText(face, "total", {}, {}, "");
        row->cardPlayedText = engine::MakeText(face, "cards", {}, {}, "");
        row->r1scoreText = engine::MakeText(face, "r1", {}, {}, "");
        auto* done = engine::MakeImage(face, "r1done", {}, {});
        // The mark starts hidden, so finding it active later proves that the controller switched
        // it on for a played round.
        done->object().SetActive(false);
        row->r1compleImage = done;
    };
    // Waking the parent comes last, once the draw source, the list, the count and the template are
    // all in place.
    parent->SetActive(true);
    engine.Step(0.016f);

    ASSERT_EQ(list->childCount(), 2u);
    engine::ScreenObject* first = list->Find("1");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(TextOf(first, "defaultView/rank"), "1");
    EXPECT_EQ(TextOf(first, "defaultView/level"), "20");
    EXPECT_EQ(TextOf(first, "defaultView/name"), "player1");
    // The round's score is cards times factor: 3 x 1100 = 3300. Round 2 was not played and adds
    // nothing, so the total is the same number.
    EXPECT_EQ(TextOf(first, "defaultView/r1"), "3300");
    EXPECT_EQ(TextOf(first, "defaultView/total"), "3300");
    EXPECT_EQ(TextOf(first, "defaultView/cards"), "3");
    EXPECT_TRUE(first->Find("defaultView/r1done")->activeSelf());
    EXPECT_FALSE(first->Find("RoundDetailsView")->activeSelf());

    engine::ScreenObject* second = list->Find("2");
    EXPECT_EQ(TextOf(second, "defaultView/name"), "player2");
    // A round draw of 0 leaves the row without cards or score, and its mark stays hidden.
    EXPECT_EQ(TextOf(second, "defaultView/total"), "0");
    EXPECT_EQ(TextOf(second, "defaultView/cards"), "0");
    EXPECT_FALSE(second->Find("defaultView/r1done")->activeSelf());

    // Row 1: level, round 1 (played: cards, factor), round 2 (not played); row 2: level, round 1.
    EXPECT_EQ(ranges,
              (std::vector<std::pair<int, int>>{{10, 44}, {0, 2}, {1, 5}, {1000, 1250}, {0, 2}, {10, 44}, {0, 2}}));

    auto* row = first->GetComponent<LeaderboardPlayer>();
    // The toggle swaps the two views: the default one goes as the details come.
    row->ToglePlayerScoreView();
    EXPECT_FALSE(first->Find("defaultView")->activeSelf());
    EXPECT_TRUE(first->Find("RoundDetailsView")->activeSelf());
}

TEST_F(TournamentScreensTest, TheSwitchHidesTheArrowsAndTheGrandPrizeComesOncePerRun) {
    engine.screens().Register("selector", [](engine::Screen& screen) {
        engine::ScreenObject* canvas = screen.CreateRoot("canvas");
        OlderScreenParts::BuildTournamentSwitch(screen, canvas, canvas->AddChild("left"), canvas->AddChild("right"),
                                                canvas->AddChild("strip"));
    });
    engine.screens().Register("cards",
                              [](engine::Screen& screen) { OlderScreenParts::BuildTournamentOverlay(screen); });
    Open("selector");
    auto* selection = engine.FindObjectOfType<TournamentSelection>();
    ASSERT_NE(selection, nullptr);
    EXPECT_FALSE(selection->tournamentPanel->activeSelf());
    EXPECT_FALSE(selection->leaderboard->activeSelf());
    selection->OnClickTournamentBtn();
    EXPECT_TRUE(TournamentSelection::isTournament);
    EXPECT_FALSE(selection->leftArrow->activeSelf());
    EXPECT_FALSE(selection->collectionBtn->activeSelf());
    EXPECT_TRUE(selection->tournamentPanel->activeSelf());
    selection->ShowLeaderboard();
    // This test sets neither a row count nor a draw source, so the ten rows come from the board as
    // the builder sets it up.
    EXPECT_EQ(selection->leaderboard->Find("players")->childCount(), 10u);

    std::vector<bool> grandPrizeShown;
    // The switch was turned on in the selector and stays on across both loads, so the overlay
    // comes on each visit. The grand prize is expected on the first visit alone.
    for (int visit = 0; visit < 2; ++visit) {
        Open("cards");
        auto* overlay = engine.FindObjectOfType<TournamentCardSelection>();
        ASSERT_NE(overlay, nullptr);
        EXPECT_TRUE(overlay->tournamentCanvus->activeSelf());
        grandPrizeShown.push_back(overlay->grandPrize->activeSelf());
    }
    EXPECT_EQ(grandPrizeShown, (std::vector<bool>{true, false}));

    // Back on the selector the switch is off, and the card selection shows no overlay.
    Open("selector");
    // Opening the selector has cleared the static switch, which is why the next card selection is
    // built without the overlay component.
    EXPECT_FALSE(TournamentSelection::isTournament);
    Open("cards");
    EXPECT_EQ(engine.FindObjectOfType<TournamentCardSelection>(), nullptr);
}

}  // namespace
