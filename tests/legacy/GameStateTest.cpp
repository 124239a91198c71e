/*
 * Checks which limited rooms are on offer in a given week, and the static room lists around them.
 * GetCurrentWeekIndex turns the start date in the store and the device clock into a week,
 * LimitedRoomsForWeek turns a week into rooms, and GetLimitedRoomsToShow joins the two and falls
 * back to the first week when no valid start has passed. The lists are statics that tests shorten,
 * and the fixture restores them around each test. Some calls also switch objects of a selector
 * screen, which LoadSelector provides.
 */
#include <algorithm>
#include <set>

#include "legacy/GameState.h"
#include "legacy/LegacyFixture.h"
#include "legacy/RoomSceneController.h"
#include "platform/random.h"

namespace {

using Rooms = std::vector<std::string>;

class GameStateTest : public LegacyFixture {
  protected:
    engine::ScreenObject* panel = nullptr;
    engine::ScreenObject* rewardCanvas = nullptr;
    engine::ScreenObject* playButton = nullptr;
    RoomSceneController* frame = nullptr;

    // A selector screen with the objects the catalogue switches.
    void LoadSelector() {
        // GameState is handed no pointer to the panel, the reward canvas or the play button here,
        // so keep their names exactly as spelled.
        engine.screens().Register("SpecialRooms", [this](engine::Screen& screen) {
            frame = screen.CreateRoot("RoomSceneController")->AddComponent<RoomSceneController>();
            frame->limitedPanel = screen.CreateRoot("limitedPanel");
            panel = screen.CreateRoot("levelSelctionBtnPanel");
            for (int i = 0; i < 4; ++i) panel->AddChild("part" + std::to_string(i));
            // The fourth part and the reward start switched off, the other parts on. A test can
            // then tell that the empty offer really flipped them.
            panel->child(3)->SetActive(false);
            rewardCanvas = screen.CreateRoot("LimitedRewardCanvas");
            rewardCanvas->AddChild("reward")->SetActive(false);
            playButton = screen.CreateRoot("ButtonPlay");
            screen.CreateRoot("GameState")->AddComponent<GameState>();
        });
        engine.screens().LoadScreen("SpecialRooms");
        Step();
    }
    std::string WeekRoom() { return settings.GetString(GameState::WEEK_INDEX_STORE_NAME, "<none>"); }
};

TEST_F(GameStateTest, WeekIndexStepsUpOnMondayAtUtcPlusFour) {
    // 4 March 2026 is a Wednesday. The first Monday after it begins at UTC+4 on Sunday 8 March at
    // 20:00 UTC, so 19:59:59 is still week 0 and 20:00 is week 1; the next change follows seven
    // days later.
    const engine::DateTime wednesdayNoon = At(2026, 3, 4, 12);
    struct Case {
        engine::DateTime now;
        int index;
    };
    for (const Case& c : {Case{At(2026, 3, 5, 10), 0}, Case{At(2026, 3, 8, 19, 59, 59), 0}, Case{At(2026, 3, 8, 20), 1},
                          Case{At(2026, 3, 15, 19, 59), 1}, Case{At(2026, 3, 15, 20), 2}})
        EXPECT_EQ(GameState::GetCurrentWeekIndex(wednesdayNoon, c.now), c.index);
    // A start at a Monday 00:00 already counts one week in its first week.
    EXPECT_EQ(GameState::GetCurrentWeekIndex(At(2026, 3, 9), At(2026, 3, 9, 10)), 1);
}

TEST_F(GameStateTest, WeekIndexIsMinusOneUntilTheStoredStartHasPassed) {
    SetNow(2026, 3, 5, 10, 0);
    // The start is 6 March 00:00. On the 5th it lies ahead, which gives -1. By the 9th at 10:00
    // one Monday change has passed, which gives 1.
    store->SetLimitedRoomStartDate(std::chrono::sys_days{std::chrono::year{2026} / 3 / 6});
    EXPECT_EQ(GameState::GetCurrentWeekIndex(), -1);
    SetNow(2026, 3, 6, 0, 0);
    EXPECT_EQ(GameState::GetCurrentWeekIndex(), -1);  // equal is not earlier
    SetNow(2026, 3, 9, 10, 0);
    EXPECT_EQ(GameState::GetCurrentWeekIndex(), 1);
    // The slot holds the invariant universal form.
    EXPECT_EQ(store->GetOtherDetails(0), "3/6/2026 12:00:00 AM");
}

TEST_F(GameStateTest, OffersTwoRoomsAWeekForTwentyTwoPasses) {
    struct Case {
        int week;
        Rooms offer;
    };
    // With 24 rooms, week w offers positions w and w + 1, counted round the list. Week 23 is the
    // last room and wraps to the first. 22 passes make 22 * 24 = 528 weeks, so week 527 has no
    // successor and offers one room, and week 528 offers none. For -1 only w + 1 = 0 is a valid
    // position.
    for (const Case& c :
         {Case{0, {"Hollywood", "France"}}, Case{1, {"France", "England"}}, Case{23, {"Wild Wild West", "Hollywood"}},
          Case{527, {"Wild Wild West"}}, Case{528, {}}, Case{-1, {"Hollywood"}}}) {
        SCOPED_TRACE(c.week);
        EXPECT_EQ(GameState::LimitedRoomsForWeek(c.week), c.offer);
    }
}

TEST_F(GameStateTest, AStartLaterThanNowOrUnreadableOffersTheFirstWeek) {
    LoadSelector();
    SetNow(2026, 3, 5, 10, 0);
    store->SetLimitedRoomStartDate(std::chrono::sys_days{std::chrono::year{2026} / 4 / 1});
    // A start still ahead shows the full first week of two rooms, whereas LimitedRoomsForWeek(-1)
    // gives one. The fallback must therefore pass week 0 on, not -1.
    EXPECT_EQ(GameState::GetLimitedRoomsToShow(), (Rooms{"Hollywood", "France"}));
    store->SetOtherDetails(0, "not a date");
    EXPECT_EQ(GameState::GetLimitedRoomsToShow(), (Rooms{"Hollywood", "France"}));
    EXPECT_EQ(GameState::GetCurrentWeekIndex(), -1);
    // Three weeks in.
    store->SetLimitedRoomStartDate(std::chrono::sys_days{std::chrono::year{2026} / 2 / 11} + std::chrono::hours{12});
    // From Wednesday 11 February 12:00 to 5 March, three Monday changes pass, so week 3 offers
    // positions 3 and 4.
    EXPECT_EQ(GameState::GetLimitedRoomsToShow(), (Rooms{"Japan", "Spooky"}));
    EXPECT_TRUE(frame->limitedPanel->activeSelf());
}

TEST_F(GameStateTest, OneRoomLeftIsOfferedAloneForTwentyTwoWeeks) {
    LoadSelector();
    GameState::limitedRooms = {"Italy"};
    settings.SetString(GameState::WEEK_INDEX_STORE_NAME, "Italy");
    // One room for 22 passes lasts 22 weeks, 0 to 21. There is no second room to pair it with, so
    // only the first part of the panel stays on.
    EXPECT_EQ(GameState::LimitedRoomsForWeek(21), (Rooms{"Italy"}));
    EXPECT_EQ(WeekRoom(), "");
    EXPECT_TRUE(panel->child(0)->activeSelf());
    EXPECT_FALSE(panel->child(1)->activeSelf());
    EXPECT_FALSE(panel->child(2)->activeSelf());
    EXPECT_EQ(GameState::LimitedRoomsForWeek(22), Rooms{});
}

TEST_F(GameStateTest, NoRoomLeftShowsTheRewardAndSavesItDue) {
    LoadSelector();
    GameState::limitedRooms.clear();
    settings.SetString(GameState::WEEK_INDEX_STORE_NAME, "Italy");
    // An empty list does more than return no rooms: it clears the week room, sets slot 1 of the
    // other details to "True" and turns the selector over to the reward.
    EXPECT_EQ(GameState::GetLimitedRoomsToShow(), Rooms{});
    EXPECT_EQ(WeekRoom(), "");
    EXPECT_EQ(store->GetOtherDetails(1), "True");
    EXPECT_TRUE(rewardCanvas->child(0)->activeSelf());
    for (std::size_t i = 0; i < 3; ++i) EXPECT_FALSE(panel->child(i)->activeSelf()) << i;
    EXPECT_TRUE(panel->child(3)->activeSelf());
    EXPECT_FALSE(frame->limitedPanel->activeSelf());
    EXPECT_FALSE(playButton->activeSelf());
    Step();  // the save asked for comes a frame later
    // The other details are stored as one text joined by dashes, so the flag in slot 1 appears
    // between two of them.
    EXPECT_NE(settings.GetString("otherDetailsStr", "").find("-True-"), std::string::npos);
}

TEST_F(GameStateTest, NoRoomLeftOnAScreenWithoutTheSelectorSwitchesNothingElse) {
    // No selector screen is loaded here. The missing panel, reward and button must be tolerated,
    // and the reward is still marked as due.
    GameState::limitedRooms.clear();
    EXPECT_EQ(GameState::GetLimitedRoomsToShow(), Rooms{});
    EXPECT_EQ(store->GetOtherDetails(1), "True");
}

TEST_F(GameStateTest, RemoteConfigIndexPicksTheWeekRoom) {
    checkcondition pick;
    pick.hello();
    EXPECT_EQ(WeekRoom(), "Hollywood");  // "index" absent: 0
    struct Case {
        const char* index;
        const char* stored;
    };
    // Valid indexes run from 0 to 47, twice round the 24 rooms: 30 is 30 - 24 = 6, the same room
    // as 6, and 47 is the last. An index outside the range stores nothing, while a text that is no
    // number counts as 0.
    for (const Case& c : {Case{"6", "Italy"}, Case{"30", "Italy"}, Case{"47", "Wild Wild West"}, Case{"48", "<none>"},
                          Case{"-1", "<none>"}, Case{"seven", "Hollywood"}}) {
        SCOPED_TRACE(c.index);
        // Without this, the room left by the case before could pass for a result of this one.
        settings.DeleteKey(GameState::WEEK_INDEX_STORE_NAME);
        remoteConfig.SetNow("index", c.index);
        pick.hello();
        EXPECT_EQ(WeekRoom(), c.stored);
    }
    EXPECT_TRUE(engine::Log::Contains("remote config index 48 is outside 0 to 47"));
}

TEST_F(GameStateTest, FinishedLimitedRoomsAreRemovedButTheWeekRoom) {
    // These are 24 letters without "m", a complete collection; 23 of them are not.
    const std::string all = "abcdefghijklnopqrstuvwxy";
    settings.SetString("collHollywood", all);
    settings.SetString("collFrance", all);
    settings.SetString("collDC", all);                     // "D.C." shares it
    settings.SetString("collEngland", all.substr(0, 23));  // one short
    // France is complete as well, but as the week room it must stay on the list.
    settings.SetString(GameState::WEEK_INDEX_STORE_NAME, "France");
    engine.screens().Register("levelSelectionScene", [](engine::Screen& screen) {
        auto* popup = screen.CreateRoot("collectionPopUpScript")->AddComponent<collectionPopUpScript>();
        screen.CreateRoot("completelimitedroom")->AddComponent<completelimitedroom>()->CollectionPopUpScriptInstance =
            popup;
        // Without its popup the clean-up does nothing.
        screen.CreateRoot("orphan")->AddComponent<completelimitedroom>();
    });
    // The collections and the week room have to be stored before this load, because the clean-up
    // runs as the screen's components start.
    engine.screens().LoadScreen("levelSelectionScene");
    Step();
    const Rooms& left = GameState::limitedRooms;
    // Of 24 rooms, Hollywood and "D.C." go; France is protected and England is unfinished.
    EXPECT_EQ(left.size(), 22u);
    EXPECT_EQ(std::count(left.begin(), left.end(), "Hollywood"), 0);
    EXPECT_EQ(std::count(left.begin(), left.end(), "D.C."), 0);
    EXPECT_EQ(std::count(left.begin(), left.end(), "France"), 1);
    EXPECT_EQ(std::count(left.begin(), left.end(), "England"), 1);
    // The shorter list shifts what a week selects.
    EXPECT_EQ(GameState::LimitedRoomsForWeek(0), (Rooms{"France", "England"}));
}

TEST_F(GameStateTest, BackgroundsNamesAndRandomLists) {
    EXPECT_EQ(GameState::GetRoomName(), "None");
    GameState::RoomType = RoomTypes::Limited;
    EXPECT_EQ(GameState::GetRoomName(), "Limited");
    // With no backgrounds there is nothing to return. Once there are some, a city without its own
    // gets the first of the list.
    EXPECT_EQ(GameState::GetBG("Paris"), std::nullopt);
    GameState::BGs = {"London", "Paris"};
    EXPECT_EQ(GameState::GetBG("Paris"), "Paris");
    EXPECT_EQ(GameState::GetBG("Rome"), "London");
    EXPECT_EQ(GameState::GetBG(), "London");  // "Washington DC" has none

    engine::Random::InitState(7);
    // The arguments are the first value, the size of the range and the number of draws: three
    // different values from 10 to 14.
    const std::vector<int> drawn = GameState::GetRandomIntList(10, 5, 3);
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()).size(), 3u);
    for (int v : drawn) EXPECT_TRUE(v >= 10 && v <= 14) << v;
    // More than the range holds gives each value once.
    std::vector<int> every = GameState::GetRandomIntList(1, 4, 9);
    std::sort(every.begin(), every.end());
    EXPECT_EQ(every, (std::vector<int>{1, 2, 3, 4}));
    // A negative number of draws gives an empty list.
    EXPECT_TRUE(GameState::GetRandomIntList(1, 4, -2).empty());
    // Other expectations rest on these sizes, such as the page counts of the selector and the 528
    // weeks of the rotation.
    EXPECT_EQ(GameState::classicRooms.size(), 27u);
    EXPECT_EQ(GameState::specialRooms.size(), 29u);
    EXPECT_EQ(GameState::limitedRooms.size(), 24u);
}

}  // namespace
