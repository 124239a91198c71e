/*
 * Tests the lobby's tournament screens from the bottom up: the text helpers, the lobby button, the
 * scrolling leaderboard and the popup that holds it. The helpers are called directly with fixed
 * times. For the button and the popup, SetTournament puts a state into the manager, the widget is
 * built, and the test then changes the shared rows or steps the clock to see what is redrawn. The
 * list takes its rows straight from Board. Widgets draw what they find when they are initialised,
 * so the state has to be in place before Init runs.
 */
#include <gtest/gtest.h>

#include "core/widgets/SmallPopup.h"
#include "tests/tournaments/LobbyTournamentFixture.h"
#include "tournaments/DailyTournamentButtonScript.h"
#include "tournaments/DailyTournamentPopupScript.h"
#include "tournaments/TournamentPopupParts.h"
#include "tournaments/TournamentRecyclableScrollPanel.h"
#include "tournaments/TournamentTexts.h"

namespace {

namespace tt = tournament_texts;
using M = DailyTournamentsManager;

engine::DateTime At(int y, int mo, int d, int h, int mi) { return *engine::DateTime::FromParts(y, mo, d, h, mi, 0); }

TEST(TournamentTexts, OrdinalsCountdownsAndTrophyClasses) {
    const std::pair<int, const char*> places[] = {{1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},
                                                  {11, "11th"}, {21, "21th"}, {22, "22th"}, {53, "53th"}};
    for (const auto& [place, text] : places) EXPECT_EQ(tt::Ordinal(place), text) << place;

    // From one day up the text drops the seconds: 90061 is 86400 + 3600 + 60 + 1 and reads 1d 01h
    // 01m. One second under a day still uses the hour form, and a negative time reads as zero.
    const std::pair<double, const char*> times[] = {
        {90061, "1d 01h 01m"}, {3725, "1h 02m 05s"}, {86400, "1d 00h 00m"}, {86399, "23h 59m 59s"}, {-5, "0h 00m 00s"}};
    for (const auto& [seconds, text] : times) EXPECT_EQ(tt::CountdownText(seconds), text) << seconds;

    // Values at the edges of the classes: 5 is still class 1 and 6 is class 2, 25 is still class 3
    // and 26 is class 4. Percentages outside 0 to 100 fall into class 5, the same as 51.
    const std::pair<int, int> classes[] = {{5, 1}, {6, 2}, {25, 3}, {26, 4}, {51, 5}, {-3, 5}, {150, 5}};
    for (const auto& [percent, trophy] : classes) EXPECT_EQ(tt::TrophyClassOfPercent(percent), trophy) << percent;
}

// Ages below a day read as minutes or hours, rounded down: 23 hours 59 minutes gives 23 hours. The
// play 45 hours 55 minutes back gets a date instead.
TEST(TournamentTexts, LastSeenByAgeInBothFormsWithTheLocalTime) {
    const engine::DateTime now = At(2026, 5, 5, 12, 0);
    const engine::Culture us = engine::Culture::EnUs();
    const engine::Culture german = *engine::Culture::Named("de-DE");
    struct Case {
        engine::DateTime played;
        bool online;
        const engine::Culture* culture;
        const char* text;
    } cases[] = {
        {At(2026, 5, 5, 11, 1), false, &us, "Last seen: 59 mins ago"},
        {At(2026, 5, 4, 12, 1), false, &us, "Last seen: 23 hours ago"},
        // Two days ago: the play's local time (UTC+2 here), US English whatever the culture.
        {At(2026, 5, 3, 14, 5), false, &german, "Last seen: May 03 at 4:05 PM"},
        {At(2026, 5, 5, 11, 30), true, &us, "Last time:30 mins ago"},
        {At(2026, 5, 3, 14, 5), true, &german, "Last time:03 Mai at 4:05PM"},
        // A play after the server clock is no age at all.
        {At(2026, 5, 5, 12, 10), false, &us, "Last seen: 0 mins ago"},
    };
    // 120 is the local offset in minutes, so a play at 14:05 UTC reads 4:05 PM.
    for (const Case& c : cases) EXPECT_EQ(tt::LastSeenText(c.played, now, 120, c.online, *c.culture), c.text);
    EXPECT_EQ(tt::LastSeenText("not a date", false), "");
    // The month comes first in both cultures and the separator follows the culture, so 7 March is
    // 03.07.2024 in German.
    EXPECT_EQ(tt::GalleryDate("2024-03-07 10:00:00", german), "03.07.2024");
    EXPECT_EQ(tt::GalleryDate("2024/03/07 10:00:00", us), "03/07/2024");
    EXPECT_EQ(tt::GalleryDate("", us), "");
}

// ---- The button ----

class TournamentButton : public LobbyTournamentWorld {
  protected:
    DailyTournamentButtonScript* button = nullptr;
    // Init reads the manager's state, so a test calls SetTournament first unless it wants the case
    // without a tournament.
    void Make() {
        engine::Button* b = engine::MakeButton(canvas, "DailyTournamentButton", {0, 0}, {280, 140}, "Tournament");
        button = DailyTournamentButtonScript::Build(*b);
        button->Init();
    }
    std::string Countdown() const { return button->countdownText->text; }
};

TEST_F(TournamentButton, ComingSoonAndCalculatingLookTheSameAndCannotBePressed) {
    for (int status : {M::STATUS_COMING_SOON, M::STATUS_CALCULATING_RESULTS}) {
        // The player has a place, 12, and time is left, yet neither may show in these two states.
        SetTournament(status, 5, 3725, Board(20, 12));
        Make();
        EXPECT_EQ(Countdown(), "Calculating ...") << status;
        EXPECT_FALSE(button->button->interactable);
        EXPECT_EQ(button->placeText->text, "");
        EXPECT_EQ(button->positionText->text, "");
        EXPECT_TRUE(button->calculatingIcon->activeSelf());
        EXPECT_FALSE(button->sameTierIcon->activeSelf());
        button->object().Destroy();
    }
}

TEST_F(TournamentButton, LiveShowsTheZoneAndPlaceOfThePlayersOwnRow) {
    auto rows = Board(20, 12);
    SetTournament(M::STATUS_LIVE, 5, 90061, rows);
    // The manager holds the same row objects, so this change reaches the button although
    // SetTournament has already run. It has to come before Make, whose Init draws the row.
    rows[11]->promotedPlayer = true;
    Make();
    EXPECT_TRUE(button->button->interactable);
    EXPECT_EQ(button->placeText->text, "12");
    EXPECT_EQ(button->positionText->text, "th");
    EXPECT_TRUE(button->promotedIcon->activeSelf());
    EXPECT_FALSE(button->sameTierIcon->activeSelf());
    EXPECT_EQ(Countdown(), "Daily 1d 01h 01m");

    rows[11]->promotedPlayer = false;
    rows[11]->demotedPlayer = true;
    rows[11]->ranking = 2;
    button->UpdateTournamentState();
    EXPECT_TRUE(button->demotedIcon->activeSelf());
    EXPECT_FALSE(button->promotedIcon->activeSelf());
    EXPECT_EQ(button->placeText->text + button->positionText->text, "2nd");

    // No row of the player's: the calculating look, no stale place.
    tournaments->currentPlayerLeaderboardData = nullptr;
    button->UpdateTournamentState();
    EXPECT_EQ(Countdown(), "Calculating ...");
    EXPECT_EQ(button->placeText->text, "");
}

TEST_F(TournamentButton, CountsDownEachSecondFreezesInRecoveryAndTurnsAtTheClose) {
    SetTournament(M::STATUS_LIVE, 5, 3725, Board(5, 2));
    Make();
    EXPECT_EQ(Countdown(), "Daily 1h 02m 05s");
    // Just over one second: a single tick, so the text drops from 05 to 04.
    Run(1.1f);
    EXPECT_EQ(Countdown(), "Daily 1h 02m 04s");
    globals->BWhileRecovery = true;
    // Three seconds pass on the clock, but the text is not redrawn during recovery.
    Run(3);
    EXPECT_EQ(Countdown(), "Daily 1h 02m 04s");
    globals->BWhileRecovery = false;

    // Already past the close: zeros at once, the state again at the next check.
    SetTournament(M::STATUS_LIVE, 5, -5, Board(5, 2));
    button->UpdateTournamentState();
    EXPECT_EQ(Countdown(), "Daily 0h 00m 00s");
    tournaments->tournamentLeaderboardData.info.tournament_status = M::STATUS_CALCULATING_RESULTS;
    // UpdateTournamentState is not called here: the countdown's own check, once a second, must
    // notice the new status.
    Run(1.1f);
    EXPECT_EQ(Countdown(), "Calculating ...");
    EXPECT_FALSE(button->countdownRunning);
}

TEST_F(TournamentButton, HiddenForTheVisitWithoutATournament) {
    // SetTournament was not called, so the manager has no tournament and the button hides itself.
    Make();
    EXPECT_FALSE(button->object().activeSelf());
}

// ---- The leaderboard list ----

class TournamentList : public LobbyTournamentWorld {
  protected:
    TournamentRecyclableScrollPanel* list = nullptr;
    std::vector<LeaderboardRow> rows;
    // Keeps the rows in the fixture, so that a test can change them and draw a widget again with
    // ConfigureCell.
    void Make(int count, int ownPlace) {
        rows = Board(count, ownPlace);
        list = TournamentRecyclableScrollPanel::Build(*canvas, {0, 0}, {880, 700});
        list->Init(rows);
    }
    // The place each shown widget holds, in window order.
    std::vector<int> Places() const {
        std::vector<int> places;
        for (TournamentRowScript* row : list->visiblePanels.Rows())
            if (row->object().activeSelf()) places.push_back(row->panelIndex);
        return places;
    }
    // A list need not have a pinned row object, so null counts as not pinned.
    bool Pinned() const { return list->fixedPlayerRow && list->fixedPlayerRow->activeSelf(); }
};

TEST_F(TournamentList, AFixedWindowFollowsTheOffsetOverAnyLength) {
    Make(100, 12);
    EXPECT_EQ(list->visiblePanelCount, 15);  // ceiling(700 / 100) + 8
    EXPECT_EQ(list->visiblePanels.Count(), 15u);
    EXPECT_EQ(Places().front(), 1);
    list->SetContentOffset(250);
    // Rows are 100 high: an offset of 250 has passed two whole rows, so place 3 is first and
    // stands at -(3 - 1) * 100 = -200.
    EXPECT_EQ(list->currentVisiblePanelIndex, 3);
    EXPECT_EQ(Places().front(), 3);
    EXPECT_EQ(list->visiblePanels.At(0)->object().rect.anchoredPosition.y, -200);
    list->SetContentOffset(-40);
    EXPECT_EQ(list->currentVisiblePanelIndex, 1);
    // The offset is the height of all 100 rows, which would give place 101; the index stops at the
    // last row. One widget is shown and the other 14 are only switched off, so the pool keeps its
    // size.
    list->SetContentOffset(100 * 100);
    EXPECT_EQ(list->currentVisiblePanelIndex, 100);
    EXPECT_EQ(Places(), std::vector<int>{100});
    EXPECT_EQ(list->visiblePanels.Count(), 15u);

    // A list shorter than its window makes only its rows.
    list->object().Destroy();
    Make(4, 2);
    EXPECT_EQ(list->visiblePanels.Count(), 4u);
    EXPECT_FALSE(Pinned());
}

TEST_F(TournamentList, ThePinnedOwnRowStandsInWhileTheRealRowIsOutOfView) {
    Make(100, 12);
    // Place 12 spans 1100 to 1200, so its lower edge reaches the 700-high view at offset 500. The
    // pinned row is still shown there and gives way at 525, a little later.
    EXPECT_FLOAT_EQ(list->playerRowContainerPosition, 525);
    EXPECT_TRUE(Pinned());
    list->SetContentOffset(525);
    EXPECT_FALSE(Pinned());
    list->SetContentOffset(500);
    EXPECT_TRUE(Pinned());
    ASSERT_NE(list->GetFixedPlayerRow(), nullptr);
    // The row's own name is Player12#0012; the pinned row shows the stored name without its
    // suffix.
    EXPECT_EQ(list->GetFixedPlayerRow()->leaderboardPlayerUsernameText->text, "Ann");

    // The pinned row's tap reports the player's own record.
    std::string tapped;
    list->playerRowClickedCallback = [&](engine::Vec2, const LeaderboardPlayerData& r) { tapped = r.playerID; };
    list->GetFixedPlayerRow()->OnRowClicked();
    EXPECT_EQ(tapped, "P1");

    // A player whose row is in view at the start sees no pinned row.
    list->object().Destroy();
    // Place 6 ends at 600, inside the 700-high view.
    Make(100, 6);
    EXPECT_FALSE(Pinned());
}

TEST_F(TournamentList, APlayerWithoutANameSeesTheOwnLabelOnTheOwnRowAndThePinnedOne) {
    store->playerUsername.clear();
    // Make is not used, because the name has to be blank before Init draws the rows.
    rows = Board(100, 12);
    rows[11]->playerName.clear();  // the backend's row is blank too
    list = TournamentRecyclableScrollPanel::Build(*canvas, {0, 0}, {880, 700});
    list->Init(rows);
    ASSERT_NE(list->GetFixedPlayerRow(), nullptr);
    EXPECT_EQ(list->GetFixedPlayerRow()->leaderboardPlayerUsernameText->text, "You");
    list->SetContentOffset(600);
    ASSERT_NE(list->GetPlayerRow(), nullptr);
    EXPECT_EQ(list->GetPlayerRow()->leaderboardPlayerUsernameText->text, "You");
}

TEST_F(TournamentList, OtherPlayersWithoutANameReadAsAPlayerNotABlank) {
    rows = Board(10, 9);
    rows[0]->playerName = "Bob#7";
    rows[1]->playerName.clear();
    rows[2]->playerName = "#4821";  // a name that is all suffix
    list = TournamentRecyclableScrollPanel::Build(*canvas, {0, 0}, {880, 700});
    list->Init(rows);
    const std::vector<TournamentRowScript*> shown = list->visiblePanels.Rows();
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown[0]->leaderboardPlayerUsernameText->text, "Bob");
    EXPECT_EQ(shown[1]->leaderboardPlayerUsernameText->text, "Player");
    EXPECT_EQ(shown[2]->leaderboardPlayerUsernameText->text, "Player");
}

TEST_F(TournamentList, RowsDrawJoinMedalsTrophiesAndOwnLook) {
    Make(6, 2);
    rows[4]->joinedToRanking = false;
    rows[5]->score = 0;
    rows[0]->playerRange = 2;
    // One widget is drawn for several rows in turn, as happens in scrolling, so each ConfigureCell
    // must undo what the previous one left.
    TournamentRowScript* row = list->visiblePanels.At(4);
    row->ConfigureCell(*rows[4], 5);
    // A player who has not joined gets dashes for rewards although the row holds 5 tickets and 50
    // coins.
    EXPECT_EQ(row->leaderboardPlayerTicketsRewardText->text, "-");
    EXPECT_EQ(row->leaderboardPlayerCoinsRewardText->text, "-");
    EXPECT_FALSE(row->trophyImage->object().activeSelf());
    EXPECT_TRUE(row->unrankedBackground->activeSelf());
    row->ConfigureCell(*rows[5], 6);
    // This player has joined but has a score of 0, which is enough to leave out the trophy.
    EXPECT_FALSE(row->trophyImage->object().activeSelf());
    EXPECT_FALSE(row->medalImage->object().activeSelf());
    EXPECT_FALSE(row->normalBackground->activeSelf());  // even place
    row->ConfigureCell(*rows[0], 1);
    EXPECT_TRUE(row->medalImage->object().activeSelf());
    EXPECT_EQ(row->medalImage->sprite, row->firstPlaceMedalSprite);
    EXPECT_TRUE(row->normalBackground->activeSelf());
    row->ConfigureCell(*rows[1], 2);
    EXPECT_TRUE(row->currentPlayerRow);
    EXPECT_EQ(row->leaderboardPlayerUsernameText->text, "Ann");
    // The avatar comes from the store, where avatarIndex is 2; Board sets none on the row.
    EXPECT_EQ(row->avatarImage->sprite, "avatar_2");
    EXPECT_TRUE(row->onlinePanel->activeSelf());
    // The own row's five texts are bold and set closer; the widget drawn again for another row is not.
    engine::Text* texts[] = {row->leaderboardPlayerPlaceText, row->leaderboardPlayerUsernameText,
                             row->leaderboardPlayerScoreText, row->leaderboardPlayerTicketsRewardText,
                             row->leaderboardPlayerCoinsRewardText};
    for (engine::Text* t : texts) {
        EXPECT_TRUE(t->bold) << t->object().name;
        EXPECT_FLOAT_EQ(t->characterSpacing, -8) << t->object().name;
    }
    row->ConfigureCell(*rows[0], 1);
    for (engine::Text* t : texts) {
        EXPECT_FALSE(t->bold) << t->object().name;
        EXPECT_FLOAT_EQ(t->characterSpacing, 0) << t->object().name;
    }
}

// ---- The popup ----

class TournamentPopup : public LobbyTournamentWorld {
  protected:
    DailyTournamentPopupScript* popup = nullptr;
    std::shared_ptr<CurrentTierLeaderboardData> board;
    // The vector is taken by value, but its elements are shared pointers, so a caller that passes
    // a copy still shares the rows with the manager and the popup. The tournament is set before
    // the popup is created, and one step follows Init so that a frame has run.
    void Make(int tier, std::vector<LeaderboardRow> rows, double secondsLeft = 3725) {
        board = SetTournament(M::STATUS_LIVE, tier, secondsLeft, std::move(rows));
        engine::ScreenObject* o =
            canvas->Instantiate(SmallPopup::Template<DailyTournamentPopupScript>("Daily tournament"), "popup");
        popup = o->GetComponent<DailyTournamentPopupScript>();
        popup->Init(board, nullptr);
        Step();
    }
    // A hidden text reads as (none), so it is not confused with a text that is shown but empty.
    std::string Zone() const {
        engine::Text* t = popup->leaderboardTabScript->tierPromotionText;
        return t->object().activeSelf() ? t->text : "(none)";
    }
    // Looks the tooltip up anew on each call and gives null when there is none, since a dismissed
    // tooltip is removed from the popup.
    ViewProfileTooltipScript* Tooltip() const {
        engine::ScreenObject* o = popup->object().Find("ViewProfileTooltip");
        return o ? o->GetComponent<ViewProfileTooltipScript>() : nullptr;
    }
};

TEST_F(TournamentPopup, TheZoneMessageFollowsThePlayersRow) {
    auto rows = Board(30, 12);
    rows[11]->promotedPlayer = true;
    // Tier 1 is the highest, so promotion from 5 leads to 4 and demotion, further down, to 6.
    Make(5, rows);
    EXPECT_EQ(Zone(), "You are in Promotion Zone to Tier 4 Tier");
    EXPECT_EQ(popup->leaderboardTabScript->tierNameText->text, "Tier 5");
    EXPECT_EQ(popup->leaderboardTabScript->playersCountText->text, "30");
    EXPECT_EQ(popup->countdownText->text, "1h 02m 05s");
    popup->object().Destroy();

    rows = Board(30, 12);
    rows[11]->demotedPlayer = true;
    Make(5, rows);
    EXPECT_EQ(Zone(), "You are in Demotion Zone for Tier 6 Tier");
    popup->object().Destroy();

    // The top tier has no tier above: the name is empty.
    rows = Board(30, 3);
    rows[2]->promotedPlayer = true;
    Make(1, rows);
    EXPECT_EQ(Zone(), "You are in Promotion Zone to  Tier");
    popup->object().Destroy();

    Make(5, Board(30, 0));
    EXPECT_EQ(Zone(), "(none)");
}

TEST_F(TournamentPopup, TheCountdownStopsAtTheClose) {
    Make(5, Board(5, 2), 1.5);
    Run(2.2f);
    EXPECT_FALSE(popup->countdownRunning);
    EXPECT_EQ(popup->countdownText->text, "0h 00m 00s");
}

TEST_F(TournamentPopup, ARowTapShowsTheTooltipThatOpensTheProfileAndAnyPressDismissesIt) {
    auto rows = Board(30, 12);
    // 59 minutes and 30 seconds: the spare half minute keeps the age at 59 whole minutes while the
    // test steps the clock.
    rows[3]->play_time =
        engine::formats::FormatDateTime(device.UtcNow().AddSeconds(-59 * 60 - 30), "yyyy-MM-dd HH:mm:ss");
    rows[3]->online = false;
    Make(5, rows);
    std::vector<std::string> opened;
    popup->rowClickedCallback = [&](const LeaderboardPlayerData& r) { opened.push_back(r.playerName); };

    TournamentRecyclableScrollPanel* list = popup->leaderboardTabScript->scrollViewPanel;
    list->visiblePanels.At(3)->OnRowClicked();
    Step();
    ViewProfileTooltipScript* tooltip = Tooltip();
    ASSERT_NE(tooltip, nullptr);
    EXPECT_EQ(tooltip->playerNameText->text, "Player4");
    EXPECT_TRUE(tooltip->offlinePanel->activeSelf());
    EXPECT_EQ(tooltip->offlineText->text, "Last seen: 59 mins ago");
    EXPECT_TRUE(popup->tooltipOverlayImage->object().activeSelf());

    // A tap on its button opens the profile and, being a press, dismisses the tooltip.
    ASSERT_TRUE(engine.PostTap(&tooltip->button->object()));
    Step();
    // The callback gets the full record, with the suffix that the tooltip leaves out.
    EXPECT_EQ(opened, std::vector<std::string>{"Player4#004"});
    // The flag is set at once, but the object is only gone after the run below; from then on this
    // pointer must not be used.
    EXPECT_TRUE(tooltip->destroyed);
    Run(1.5f);
    EXPECT_EQ(Tooltip(), nullptr);
    EXPECT_EQ(popup->object().Find("RowClickedPanel"), nullptr);
    EXPECT_FALSE(popup->tooltipOverlayImage->object().activeSelf());

    // The player's own row: the own name and online, whatever the row's flags.
    rows[11]->online = false;
    rows[11]->playerName = "Someone#1";
    // Place 12 of 30 is out of view at the start, so the pinned row is there to be tapped.
    list->GetFixedPlayerRow()->OnRowClicked();
    Step();
    ASSERT_NE(Tooltip(), nullptr);
    EXPECT_EQ(Tooltip()->playerNameText->text, "Ann");
    EXPECT_TRUE(Tooltip()->onlinePanel->activeSelf());
    EXPECT_FALSE(Tooltip()->offlinePanel->activeSelf());
}

TEST_F(TournamentPopup, TabsSwitchAndTheGalleryShowsPlacesTrophiesAndDates) {
    TrophyGalleryData gallery;
    TrophyData first;
    first.tournamentName = "Daily";
    first.tournamentCount = 7;
    first.tierId = 4;
    first.ranking = 12;
    first.ranking_percent = 10;
    first.claim_date = "2024-03-07 09:00:00";
    TrophyData second = first;
    second.ranking = 2;
    second.claim_date = "garbled";
    gallery.info.trophygallery = {first, second};
    // Set before Make, so that the gallery is in the manager when the popup is initialised.
    tournaments->trophyGalleryData = gallery;
    Make(5, Board(10, 2));

    // The two toggles act as a pair: switching one on switches the other off and swaps the
    // contents.
    popup->trophyGalleryTabToggle->SetIsOn(true);
    EXPECT_FALSE(popup->tab1Content->activeSelf());
    EXPECT_TRUE(popup->tab2Content->activeSelf());
    EXPECT_FALSE(popup->dailyTournamentTabToggle->isOn());
    auto trophyRows = popup->tab2Content->GetComponentsInChildren<TrophyRowScript>();
    ASSERT_EQ(trophyRows.size(), 2u);
    EXPECT_EQ(trophyRows[0]->placeText->text, "12th");
    EXPECT_EQ(trophyRows[0]->trophyImage->sprite, trophyRows[0]->goldTrophySprite);
    EXPECT_EQ(trophyRows[0]->tournamentNumberText->text, "#7");
    EXPECT_EQ(trophyRows[0]->tierNameText->text, "Tier 4");
    EXPECT_EQ(trophyRows[0]->dateText->text, "03/07/2024");
    EXPECT_TRUE(trophyRows[1]->placeImage->object().activeSelf());
    EXPECT_EQ(trophyRows[1]->placeImage->sprite, trophyRows[1]->secondPlaceSprite);
    // An unreadable claim date leaves the text empty, and the row is still listed.
    EXPECT_EQ(trophyRows[1]->dateText->text, "");

    // Tapping the chosen tab again leaves it chosen.
    popup->trophyGalleryTabToggle->SetIsOn(false);
    EXPECT_TRUE(popup->tab2Content->activeSelf());
    popup->dailyTournamentTabToggle->SetIsOn(true);
    EXPECT_TRUE(popup->tab1Content->activeSelf());
}

}  // namespace
