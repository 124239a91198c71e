/*
 * Checks the ranking list at three levels: the arithmetic that picks and places rows, the drawing
 * of a single row, and the animation from an old place to a new one. In the animation tests a list
 * is built from the old standings, with the player's previous and current rows given separately.
 * It pulses the player's floating row, scrolls to the new place, shifts the rows in between by one
 * height, re-sorts its data and then calls back. When the place stays the same, the scroll and the
 * shift drop out. The callback count and the logged sounds and vibrations show which of these
 * steps ran.
 */
#include <algorithm>
#include <cmath>
#include <map>

#include "tests/tournaments/AfterRoundFixture.h"
#include "tournaments/DailyRankingRowScript.h"
#include "tournaments/RecyclableDailyRankingPanelScript.h"

namespace {

using List = RecyclableDailyRankingPanelScript;

// The expected values fit rows × (1 − v), rounded and then held between 1 and the row count. 10 ×
// 0.75 = 7.5 gives 8 and 8 × 0.4375 = 3.5 gives 4, both the even neighbour. One row at 0.5 rounds
// to 0 and is raised to 1; ten rows at −0.5 give 15 and are cut to 10.
TEST(RankingListMath, WindowIndexRoundsHalvesToEvenAndStaysInsideTheList) {
    struct Case {
        int rows;
        float v;
        int k;
    };
    for (const Case& c : {Case{10, 0.25f, 8}, Case{8, 0.5625f, 4}, Case{10, 1.0f, 1}, Case{10, 0.0f, 10},
                          Case{1, 0.5f, 1}, Case{10, -0.5f, 10}})
        EXPECT_EQ(List::WindowIndex(c.rows, c.v), c.k) << c.rows << " rows at " << c.v;
    // The window starts half its size before the index: 8 − 12 / 2 = 2. For index 3 that would be
    // −3, which is held at 0.
    EXPECT_EQ(List::FirstRow(8, 12), 2);
    EXPECT_EQ(List::FirstRow(3, 12), 0);
}

TEST(RankingListMath, FocusLandingAndScrollTimeWithTheDefaults) {
    // A bare list without a screen object is enough, since these calculations need only the fields
    // set here.
    List list;
    list.panelHeight = 100;
    // The focused row has five rows above it once the list can scroll: place 10 gives (10 − 6) ×
    // 100 = 400. Up to place 6 the list stays at the top, so the offset is 0 and never negative.
    EXPECT_FLOAT_EQ(list.FocusOffset(10), 400);
    EXPECT_FLOAT_EQ(list.FocusOffset(5), 0);
    EXPECT_FLOAT_EQ(list.FocusOffset(6), 0);
    EXPECT_FLOAT_EQ(list.FocusOffset(7), 100);
    // The landing point is the row's place in the content corrected by the focus offset. Place 9
    // lies at −800, the content is moved by 300, and −500 remains. From place 6 on the result is
    // therefore the same.
    EXPECT_FLOAT_EQ(list.LandingPosition(3), -200);
    EXPECT_FLOAT_EQ(list.LandingPosition(9), -500);
    EXPECT_FLOAT_EQ(list.LandingPosition(1), 0);

    list.oldPlayerRankingPosition = 20;
    list.newPlayerRankingPosition = 10;
    // Ten places take 0.25 seconds, so one place takes 0.025. The 200 places below would need 5
    // seconds and are cut to the maximum of 3.
    EXPECT_FLOAT_EQ(list.ScrollDuration(), 0.25f);
    list.oldPlayerRankingPosition = 250;
    list.newPlayerRankingPosition = 50;
    list.MAX_RANKING_PLACE_ANIMATION_DURATION = 3;
    EXPECT_FLOAT_EQ(list.ScrollDuration(), 3);
}

class RankingRowDrawing : public AfterRoundWorld {
  protected:
    DailyRankingRowScript* row = nullptr;
    void SetUp() override {
        AfterRoundWorld::SetUp();
        row = canvas->Instantiate(&DailyRankingRowScript::BuildTemplate, "row")->GetComponent<DailyRankingRowScript>();
    }
    // Activity is asked for in the hierarchy, so an element under a hidden parent counts as
    // hidden, and a null pointer does too.
    bool Shown(const engine::Graphic* g) const { return g && g->object().activeInHierarchy(); }
    bool Shown(const engine::ScreenObject* o) const { return o && o->activeInHierarchy(); }
};

TEST_F(RankingRowDrawing, OwnNameComesFromTheUsernameAndOthersLoseTheirSuffix) {
    LeaderboardRow own = Own(1234567, 7);
    // The row's name differs from the username on purpose: only then does the label show which of
    // the two was used.
    own->playerName = "Someone#9";
    row->ConfigureCell(own);
    EXPECT_EQ(row->playerNameText->text, "Ann");
    EXPECT_EQ(row->avatarImage->sprite, "avatar_2");
    EXPECT_EQ(row->scoreText->text, "1,234,567");
    EXPECT_TRUE(Shown(row->currentPlayerBackground));
    EXPECT_TRUE(Shown(row->trophyBorder));
    EXPECT_TRUE(Shown(row->sameTierIcon));
    EXPECT_TRUE(row->playerRow);

    // The own label is the same on every own row: the username, else the row's name, else the fallback.
    struct Case {
        const char* username;
        const char* rowName;
        const char* shown;
    };
    // The cases walk down the fallbacks. The second also shows that the suffix from the # on is
    // cut from a row's name when that name stands in for the username.
    for (const Case c : {Case{"Plain", "Someone#9", "Plain"}, Case{"", "Someone#9", "Someone"}, Case{"", "", "You"}}) {
        store->playerUsername = c.username;
        own->playerName = c.rowName;
        row->ConfigureCell(own);
        EXPECT_EQ(row->playerNameText->text, c.shown) << c.username << "/" << c.rowName;
    }

    // The same widget now draws another player, as happens when a list recycles its rows.
    // Everything the own row switched on must be switched off again.
    auto bob = Others(1)[0];
    bob->playerName = "Bob";
    bob->playerAvatarId = 5;
    bob->ranking = 8;
    bob->promotedPlayer = true;
    row->ConfigureCell(bob);
    EXPECT_EQ(row->playerNameText->text, "Bob");
    EXPECT_EQ(row->avatarImage->sprite, "avatar_5");
    EXPECT_EQ(row->rowPlayerId, "R1");
    EXPECT_EQ(row->rankingPos, 8);
    EXPECT_FALSE(Shown(row->currentPlayerBackground));
    EXPECT_FALSE(Shown(row->trophyBorder));
    EXPECT_FALSE(Shown(row->sameTierIcon));
    EXPECT_TRUE(Shown(row->promotedBar));
    EXPECT_FALSE(Shown(row->demotedBar));

    // Another player who has not chosen a name: a generic name, not a blank (nor the account's id).
    bob->playerName.clear();
    row->ConfigureCell(bob);
    EXPECT_EQ(row->playerNameText->text, "Player");
}

TEST_F(RankingRowDrawing, RowsOutsideTheRankingAreGreyedWithoutTrophyAndZeroRewardsReadDash) {
    auto other = Others(1)[0];
    other->ranking = 12;
    other->joinedToRanking = false;
    // The player is marked as demoted, yet the bar stays hidden: being outside the ranking wins
    // over the tier move. Once the row has joined, the same flag shows the bar.
    other->demotedPlayer = true;
    other->reward_tickets = 0;
    other->reward_coins = 0;
    row->ConfigureCell(other);
    EXPECT_EQ(row->scoreText->color, row->disabledTextColor);
    EXPECT_EQ(row->playerNameText->color, row->disabledTextColor);
    EXPECT_FLOAT_EQ(row->coinRewardIcon->color.a, 0.5f);
    EXPECT_FLOAT_EQ(row->ticketRewardIcon->color.a, 0.5f);
    EXPECT_FALSE(Shown(row->trophyImage));
    EXPECT_FALSE(Shown(row->trophyBorder));
    EXPECT_FALSE(Shown(row->demotedBar));
    EXPECT_EQ(row->ticketsAmountText->text, "-");
    EXPECT_EQ(row->coinsAmountText->text, "-");

    // Drawing the same widget again proves that the grey colours and half-transparent icons are
    // reset and do not stick to a recycled row.
    other->joinedToRanking = true;
    row->ConfigureCell(other);
    EXPECT_EQ(row->scoreText->color, row->regularTextColor);
    EXPECT_FLOAT_EQ(row->coinRewardIcon->color.a, 1);
    EXPECT_TRUE(Shown(row->demotedBar));
}

TEST_F(RankingRowDrawing, FirstThreePlacesShowMedalsAndTrophiesFollowTheClass) {
    auto r = Others(1)[0];
    const std::string medals[] = {row->firstPlaceMedalSprite, row->secondPlaceMedalSprite, row->thirdPlaceMedalSprite};
    // A medal takes the place of both the number and the trophy, so these two have to be hidden
    // together with it.
    for (int place = 1; place <= 3; ++place) {
        r->ranking = place;
        row->ConfigureCell(r);
        EXPECT_TRUE(Shown(row->medalImage));
        EXPECT_EQ(row->medalImage->sprite, medals[place - 1]);
        EXPECT_FALSE(Shown(row->placeText));
        EXPECT_FALSE(Shown(row->trophyImage));
    }
    r->ranking = 4;
    // The wooden class must stay last, because the loop further down expects its picture to be
    // left on the widget.
    const std::pair<float, std::string> classes[] = {{1, row->uniqueTrophySprite},
                                                     {2, row->goldTrophySprite},
                                                     {3, row->silverTrophySprite},
                                                     {4, row->bronzeTrophySprite},
                                                     {5, row->woodenTrophySprite}};
    for (const auto& [range, sprite] : classes) {
        r->playerRange = range;
        row->ConfigureCell(r);
        EXPECT_EQ(row->trophyImage->sprite, sprite);
    }
    EXPECT_FALSE(Shown(row->medalImage));
    EXPECT_TRUE(Shown(row->placeText));
    EXPECT_EQ(row->placeText->text, "4");
    // Outside 1..5 the trophy stays as it was.
    for (float range : {0.0f, 6.0f, 2.5f}) {
        r->playerRange = range;
        row->ConfigureCell(r);
        EXPECT_EQ(row->trophyImage->sprite, row->woodenTrophySprite);
    }
}

TEST_F(RankingRowDrawing, ABlankCellHidesItsContentAndForgetsWhoseRowItWas) {
    row->ConfigureCell(Own(10, 6));
    row->ConfigureCell(nullptr);
    EXPECT_FALSE(Shown(row->object().child(0)));
    EXPECT_TRUE(row->rowPlayerId.empty());
    EXPECT_FALSE(row->playerRow);
    // The place is not cleared with the rest, so a blank cell still carries the number of the row
    // it last drew. Code that looks up a widget by place cannot take this field alone as proof
    // that the row is shown.
    EXPECT_EQ(row->rankingPos, 6);
}

class RankingListAnimation : public AfterRoundWorld {
  protected:
    List* list = nullptr;
    int finished = 0;

    // The player's previous row is passed twice by the tests, once inside the rows and once on its
    // own. The callback captures this fixture and only counts, so both a missing and a repeated
    // call can be seen.
    void Build(std::vector<LeaderboardRow> rows, LeaderboardRow previous, LeaderboardRow current) {
        list = List::Build(*canvas);
        list->Init(std::move(rows), std::move(previous), std::move(current), [this] { ++finished; });
    }
    // Inactive widgets of the pool may hold an old place, so they are passed over. The result is
    // null when the place is outside the window.
    DailyRankingRowScript* WidgetShowing(int place) const {
        for (DailyRankingRowScript* w : list->visiblePanels.Rows())
            if (w->object().activeSelf() && w->rankingPos == place) return w;
        return nullptr;
    }
    // After 1.55 seconds the entry is over and the floating row is on show, while the callback is
    // still to come.
    void StartRankAnimation() {
        list->AnimateEnter();
        Run(1.55f);
    }
    // Positions of the shown widgets just before the row shift (the scroll has ended, the shift has not).
    std::map<DailyRankingRowScript*, std::pair<int, float>> PositionsBeforeTheShift() {
        // The offset is compared exactly, which works because the scroll ends on the target
        // itself. Positions are kept per widget, not per place, since the places change with the
        // re-sort.
        const float target = list->FocusOffset(list->newPlayerRankingPosition);
        TimeUntil([&] { return list->ContentOffset() == target; });
        std::map<DailyRankingRowScript*, std::pair<int, float>> at;
        for (DailyRankingRowScript* w : list->visiblePanels.Rows())
            if (w->object().activeSelf()) at[w] = {w->rankingPos, w->object().rect.anchoredPosition.y};
        return at;
    }
    double UntilFinished(float limit = 20) {
        return TimeUntil([this] { return finished > 0; }, limit);
    }
};

TEST_F(RankingListAnimation, BuildsAFixedWindowFocusedOnTheOldPlace) {
    LeaderboardRow previous = Own(95, 200);
    Build(WithOwnAt(Others(499, 5000), previous), previous, Own(400, 150));
    const float rowHeight = DailyRankingRowScript::kRowHeight;
    EXPECT_FLOAT_EQ(list->panelHeight, rowHeight);
    // Four rows more than fit into the viewport are made, whatever the length of the list: 500
    // players do not mean 500 widgets.
    EXPECT_EQ(list->visiblePanelCount, static_cast<int>(std::ceil(list->ViewportHeight() / rowHeight)) + 4);
    EXPECT_EQ(static_cast<int>(list->visiblePanels.Count()), list->visiblePanelCount);
    EXPECT_EQ(list->fixedPanels.size(), 4u);
    // Place 200 is focused with five rows above it, so 194 row heights are scrolled away.
    EXPECT_FLOAT_EQ(list->ContentOffset(), rowHeight * (200 - 6));
    EXPECT_FLOAT_EQ(list->contentHeight, list->topPadding + rowHeight * 500 + list->bottomPadding);
    EXPECT_TRUE(list->rankUp);
    // The header is shown once the list has left the top.
    EXPECT_TRUE(list->fixedListActive);
    EXPECT_TRUE(list->fixedGridContainer->activeSelf());
    // The window holds the old place; the floating row is hidden until the animation.
    EXPECT_NE(WidgetShowing(200), nullptr);
    EXPECT_FALSE(list->currentPlayerRowObject->activeSelf());
    // Place n lies n − 1 row heights below the top, here 199 of them, with y falling downwards.
    EXPECT_FLOAT_EQ(list->currentPlayerRowObject->rect.anchoredPosition.y, rowHeight * (1 - 200));
}

TEST_F(RankingListAnimation, TheHeaderFollowsTheOffsetAndAShortListMakesOnlyItsRows) {
    LeaderboardRow previous = Own(0, 4);
    Build(WithOwnAt(Others(3), previous), previous, Own(0, 4));
    EXPECT_EQ(list->visiblePanels.Count(), 4u);
    EXPECT_FALSE(list->fixedListActive);
    // The offsets 1.5 and 0.5 lie on either side of the switching point, so a small remainder near
    // the top does not bring up the header.
    list->SetContentOffset(1.5f);
    EXPECT_TRUE(list->fixedListActive);
    list->SetContentOffset(0.5f);
    EXPECT_FALSE(list->fixedListActive);
}

TEST_F(RankingListAnimation, SamePlacePulsesLandsResortsThenCallsBack) {
    auto others = Others(9);
    LeaderboardRow previous = Own(945, 7);  // between 950 (place 6) and 940
    // The others score 1000, 990 and so on, so both 945 and 946 lie between 950 and 940. The place
    // stays 7 while score and rewards change.
    Build(WithOwnAt(others, previous), previous, Own(946, 7, 3, 30));
    const float offsetBefore = list->ContentOffset();
    StartRankAnimation();
    EXPECT_TRUE(list->currentPlayerRowObject->activeSelf());
    EXPECT_GT(UntilFinished(), 0);
    EXPECT_FLOAT_EQ(list->ContentOffset(), offsetBefore);
    EXPECT_FALSE(Played(list->rankMoveSfx));
    EXPECT_TRUE(Played(list->rankPlaceSfx));
    EXPECT_EQ(Vibrations(kFinishMs), 1);
    EXPECT_EQ(Vibrations(kMovingMs), 0);
    EXPECT_TRUE(list->currentPlayerRowObject->Find("particles")->activeSelf());
    // The flag belongs to the path with a change of place, where it ends up true. Here the
    // callback alone reports the end.
    EXPECT_FALSE(list->animationFinished);
    // Re-sorted: the player's row has the new score and rewards.
    const LeaderboardPlayerData& own = *list->dataItems[6];
    EXPECT_TRUE(own.currentPlayer);
    EXPECT_EQ(own.score, 946);
    EXPECT_EQ(own.reward_tickets, 3);
    EXPECT_EQ(own.reward_coins, 30);
    EXPECT_EQ(list->FloatingRow()->scoreText->text, "946");
    EXPECT_FLOAT_EQ(list->currentPlayerRowObject->rect.localScale.x, 1);
    // One second more would bring out a second callback.
    Run(1);
    EXPECT_EQ(finished, 1);
}

TEST_F(RankingListAnimation, ScrollTakesCellSpeedPerPlaceUpToTheBound) {
    struct Case {
        int oldPlace;
        int newPlace;
        float seconds;
    };
    for (const Case& c : {Case{20, 10, 0.25f}, Case{240, 40, 3.0f}}) {
        LeaderboardRow previous = Own(0, c.oldPlace);
        auto others = Others(249, 10000);
        // With index 0 for place 1, the row at oldPlace − 2 is the one right above the player.
        // Five points less than its score puts the player directly below it; five points more than
        // the row at newPlace − 1 puts the player directly above that one.
        previous->score = others[c.oldPlace - 2]->score - 5;
        // The count is set back, or the second case would take the first one's callback for its
        // own and stop waiting at once.
        finished = 0;
        Build(WithOwnAt(others, previous), previous, Own(others[c.newPlace - 1]->score + 5, c.newPlace));
        StartRankAnimation();
        // After the pulse the content moves, at constant speed, until the new place is in its slot.
        const float from = list->ContentOffset();
        // The pulse comes first and has its own length, so the clock starts at the first movement.
        // The step lost by that is covered by the tolerance.
        TimeUntil([&] { return list->ContentOffset() != from; });
        const double scrolled = TimeUntil([&] { return list->ContentOffset() == list->FocusOffset(c.newPlace); });
        EXPECT_NEAR(scrolled, c.seconds, 0.011) << c.oldPlace << " to " << c.newPlace;
        EXPECT_GT(from, list->ContentOffset());
        EXPECT_GT(UntilFinished(), 0);
        list->object().Destroy();
        Step();
    }
}

TEST_F(RankingListAnimation, RankUpShiftsOnlyTheRowsBetweenTheTwoPlaces) {
    auto others = Others(29);
    LeaderboardRow previous = Own(905, 10);                     // below 910 (place 9)
    Build(WithOwnAt(others, previous), previous, Own(965, 5));  // below 970 (place 4 after the re-sort)
    StartRankAnimation();
    const auto start = PositionsBeforeTheShift();
    EXPECT_GT(UntilFinished(), 0);
    EXPECT_TRUE(list->animationFinished);
    EXPECT_TRUE(Played(list->rankMoveSfx));
    EXPECT_EQ(Vibrations(kFinishMs), 1);
    EXPECT_GE(Vibrations(kMovingMs), 1);
    for (const auto& [w, was] : start) {
        if (!w->object().activeSelf()) continue;
        const float moved = w->object().rect.anchoredPosition.y - was.second;
        // From place 10 to 5, the rows at 5 to 9 each make room by one height downwards, which is
        // negative in y. Rows outside that span must not move.
        if (was.first >= 5 && was.first <= 9) EXPECT_FLOAT_EQ(moved, -list->panelHeight) << "place " << was.first;
        else EXPECT_FLOAT_EQ(moved, 0) << "place " << was.first;
    }
    EXPECT_FLOAT_EQ(list->currentPlayerRowObject->rect.anchoredPosition.y, list->LandingPosition(5));
    // The widgets show the same players, now at their new places.
    for (int place = 1; place <= static_cast<int>(list->dataItems.size()); ++place)
        EXPECT_EQ(list->dataItems[place - 1]->ranking, place);
    EXPECT_TRUE(list->dataItems[4]->currentPlayer);
    EXPECT_EQ(list->FloatingRow()->placeText->text, "5");
}

TEST_F(RankingListAnimation, RankDownFromAPinnedPlaceMovesTheHeaderRowsUpToTheNewPlace) {
    auto others = Others(29);
    LeaderboardRow previous = Own(995, 2);  // below 1000
    // The others' scores stay; the player drops to place 12 (an edited score down, as a test of the shift).
    Build(WithOwnAt(others, previous), previous, Own(895, 12));
    StartRankAnimation();
    const auto start = PositionsBeforeTheShift();
    std::vector<float> pinned;
    // The header rows are recorded separately because they are not part of the recycled window and
    // need their own shift.
    for (DailyRankingRowScript* p : list->fixedPanels) pinned.push_back(p->object().rect.anchoredPosition.y);
    EXPECT_GT(UntilFinished(), 0);
    for (const auto& [w, was] : start) {
        if (!w->object().activeSelf()) continue;
        const float moved = w->object().rect.anchoredPosition.y - was.second;
        // The player leaves place 2 for 12, so the rows at 3 to 12 close the gap by moving up one
        // height.
        if (was.first >= 3 && was.first <= 12) EXPECT_FLOAT_EQ(moved, list->panelHeight) << "place " << was.first;
        else EXPECT_FLOAT_EQ(moved, 0) << "place " << was.first;
    }
    // The second header row was the player's own and is hidden. The first stands above the gap and
    // stays, while the third and fourth follow the other rows upwards.
    EXPECT_FALSE(list->fixedPanels[1]->object().activeSelf());
    EXPECT_FLOAT_EQ(list->fixedPanels[0]->object().rect.anchoredPosition.y, pinned[0]);
    EXPECT_FLOAT_EQ(list->fixedPanels[2]->object().rect.anchoredPosition.y, pinned[2] + list->panelHeight);
    EXPECT_FLOAT_EQ(list->fixedPanels[3]->object().rect.anchoredPosition.y, pinned[3] + list->panelHeight);
}

// The current row claims place 6, but the re-sort puts the player behind the row with the same 950
// points, so place 7 counts. The rewards still come from the current row and are not looked up
// again by place.
TEST_F(RankingListAnimation, ATieLeavesThePlayerBelowTheEqualRowAndTakesTheNewRewards) {
    auto others = Others(9);
    LeaderboardRow previous = Own(905, 10);
    Build(WithOwnAt(others, previous), previous, Own(950, 6, 7, 70));  // ties place 6 (950)
    StartRankAnimation();
    EXPECT_GT(UntilFinished(), 0);
    EXPECT_EQ(list->dataItems[5]->playerID, "R6");
    EXPECT_TRUE(list->dataItems[6]->currentPlayer);
    EXPECT_EQ(list->dataItems[6]->ranking, 7);
    EXPECT_EQ(list->dataItems[6]->reward_tickets, 7);
    EXPECT_EQ(list->dataItems[6]->reward_coins, 70);
}

// The vibration during the move goes together with the sound and is absent here; the one at the
// landing does not depend on it.
TEST_F(RankingListAnimation, SoundOffPlaysNothingWhileTheLandingVibrationStillRuns) {
    store->settingsData.sound = false;
    auto others = Others(29);
    LeaderboardRow previous = Own(805, 22);
    Build(WithOwnAt(others, previous), previous, Own(965, 5));
    StartRankAnimation();
    EXPECT_GT(UntilFinished(), 0);
    EXPECT_TRUE(audio.PlayedClips().empty());
    EXPECT_EQ(Vibrations(kMovingMs), 0);
    EXPECT_EQ(Vibrations(kFinishMs), 1);
}

TEST_F(RankingListAnimation, TheMoveSoundStopsLoopingAtTheLanding) {
    auto others = Others(29);
    LeaderboardRow previous = Own(805, 22);
    Build(WithOwnAt(others, previous), previous, Own(965, 5));
    StartRankAnimation();
    EXPECT_GT(UntilFinished(), 0);
    const std::string channel = list->audioSource->channel();
    const auto at = [&](const std::string& call) {
        return std::find(audio.calls.begin(), audio.calls.end(), call) - audio.calls.begin();
    };
    const auto moving = at("play " + channel + " " + list->rankMoveSfx + " loop");
    const auto loopOff = at("loop " + channel + " off");
    const auto landing = at("play " + channel + ".layer " + list->rankPlaceSfx);
    // A call that was not found gives the size of the log as its position. With the landing known
    // to be found, the two comparisons that follow also prove that the other two calls exist.
    ASSERT_LT(landing, static_cast<long>(audio.calls.size()));
    EXPECT_LT(moving, loopOff);
    EXPECT_LT(loopOff, landing);
    // The move sound was not cut: it ends with its cycle.
    EXPECT_EQ(audio.playing[channel], list->rankMoveSfx);
    EXPECT_FALSE(audio.looping[channel]);
}

TEST_F(RankingListAnimation, AnEmptyListCallsBackAtOnce) {
    Build({}, Own(0, 1), Own(0, 1));
    // The callback comes out of Init itself, before any time has passed, and the later entry must
    // not repeat it.
    EXPECT_EQ(finished, 1);
    list->AnimateEnter();
    Run(3);
    EXPECT_EQ(finished, 1);
}

TEST_F(RankingListAnimation, NothingRunsAfterTheListIsGone) {
    auto others = Others(29);
    LeaderboardRow previous = Own(805, 22);
    Build(WithOwnAt(others, previous), previous, Own(965, 5));
    list->AnimateEnter();
    Run(0.5f);
    // The list goes after half a second, before the rank animation. Six more seconds would show
    // any callback or vibration from a sequence left running.
    list->object().Destroy();
    Run(6);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(Vibrations(kFinishMs), 0);
}

}  // namespace
