/*
 * Drives the room selector, whose pages are changed by swipes, steps and the stored last room.
 * Open sets the player level and the room kind, loads the matching screen and returns the
 * ScrollSystem4LevelUnlock that wakes there; both must be set before the load, because the pages
 * and locks are built from them. Current page, room list and level name are statics that survive a
 * screen change, so tests reset them where a leftover could hide a mistake. Classic and special
 * locks follow the player level, limited ones the week of the rotation.
 */
#include <chrono>

#include "core/MasterDataSaver.h"
#include "legacy/CardSelection.h"
#include "legacy/CollectItemsScript.h"
#include "legacy/LobbyController.h"
#include "legacy/RoomSceneController.h"
#include "legacy/RoomScreensBuilder.h"
#include "legacy/ScrollSystem4LevelUnlock.h"
#include "platform/services.h"
#include "platform/ui.h"
#include "tests/legacy/LegacyFixture.h"

namespace {

using Outcome = ScrollSystem4LevelUnlock::DragOutcome;

class RoomSelectorTest : public LegacyFixture {
  protected:
    void SetUp() override {
        LegacyFixture::SetUp();
        RoomScreensBuilder::Register(engine.screens());
        engine.screens().Register("CollectionsRoomScreen", [](engine::Screen& s) { s.CreateRoot("lobby"); });
    }

    // The returned pointer comes from a static handle and is null if no selector woke, so callers
    // assert on it first.
    ScrollSystem4LevelUnlock* Open(RoomTypes type, int level = 1) {
        store->level = level;
        GameState::RoomType = type;
        GameState::isSpecialRoomPlaying = type != RoomTypes::Classic;
        engine.screens().LoadScreen(type == RoomTypes::Classic ? "levelSelectionScene" : "SpecialRooms");
        Step();
        Step();
        return ScrollSystem4LevelUnlock::instance.get();
    }
    engine::ScreenObject* Content(ScrollSystem4LevelUnlock* s) { return s->_container.get(); }
    // An empty text means an open room, but also a missing page or lock image. A check for ""
    // alone does not prove that the page exists.
    std::string LockText(const std::string& room) {
        engine::ScreenObject* page = engine.FindAny(room);
        engine::ScreenObject* lock = page ? page->FindDeep("lockImage") : nullptr;
        if (!lock || !lock->activeSelf()) return "";
        return lock->FindDeep("levelText")->GetComponent<engine::Text>()->text;
    }
    // The limit of 600 frames, ten seconds, turns a snap that never ends into a failed check and
    // not a hang.
    void SettleSnap(ScrollSystem4LevelUnlock* s) {
        for (int i = 0; i < 600 && s->_lerp; ++i) Step();
    }
    void StartLimitedWeeksAgo(double days) {
        const auto now = LegacyUtcNow().AddDays(-days);
        store->SetLimitedRoomStartDate(
            std::chrono::sys_seconds(std::chrono::seconds(static_cast<long long>(now.ToUnixSeconds()))));
    }
    static engine::DateTime LegacyUtcNow() { return engine::Services::Get<engine::Device>()->UtcNow(); }
};

TEST_F(RoomSelectorTest, UnlockValuesAndLockTextsFollowThePlayerLevel) {
    struct Case {
        int level, classic, special;
    };
    // The classic value fits level / 4, capped at the last position 26: level 5 gives 1 and level
    // 200 gives 26. The special value fits level / 5 - 1, capped at 28: level 4 gives -1, no room
    // open yet, and level 5 opens the first.
    for (const Case& c : {Case{1, 0, -1}, Case{4, 1, -1}, Case{5, 1, 0}, Case{8, 2, 0}, Case{200, 26, 28}}) {
        EXPECT_EQ(ScrollSystem4LevelUnlock::GetRoomValue(c.level, true), c.classic) << c.level;
        EXPECT_EQ(ScrollSystem4LevelUnlock::GetRoomValue(c.level, false), c.special) << c.level;
    }
    // The reverse direction: classic position 5 opens at 5 * 4 = 20, special position 5 at (5 + 1)
    // * 5 = 30.
    EXPECT_EQ(ScrollSystem4LevelUnlock::LockLevel(5, false), 20);
    EXPECT_EQ(ScrollSystem4LevelUnlock::LockLevel(5, true), 30);
    // Limited rooms as a whole open at level 8, so 7 is the last level without them.
    store->level = 7;
    EXPECT_FALSE(LobbyController::IsLimitedRoomOpened());
    store->level = 8;
    EXPECT_TRUE(LobbyController::IsLimitedRoomOpened());
}

TEST_F(RoomSelectorTest, OnlyAFastShortSwipeStepsAPage) {
    struct Case {
        float distance;
        double seconds;
        Outcome outcome;
    };
    // The bounds are exclusive. A step needs more than 100 and less than 1080 units in less than
    // 0.3 seconds, so 100, 1080 and 0.3 themselves only settle on the nearest page. A positive
    // distance goes forward.
    for (const Case& c :
         {Case{150, 0.2, Outcome::Next}, Case{-150, 0.2, Outcome::Previous}, Case{150, 0.3, Outcome::Nearest},
          Case{100, 0.2, Outcome::Nearest}, Case{-100, 0.1, Outcome::Nearest}, Case{1080, 0.1, Outcome::Nearest},
          Case{1079, 0.1, Outcome::Next}})
        EXPECT_EQ(ScrollSystem4LevelUnlock::ClassifyDrag(c.distance, c.seconds, 0.3f, 100, 1080), c.outcome)
            << c.distance << " in " << c.seconds;
}

TEST_F(RoomSelectorTest, TheFrameWakesBeforeTheSelectorBuildsAndLockedRoomsShowTheirLevel) {
    ScrollSystem4LevelUnlock* s = Open(RoomTypes::Classic);
    ASSERT_NE(s, nullptr);
    // The room frame and the scroll panel must already be registered when the selector builds its
    // pages, so both handles are checked.
    EXPECT_NE(RoomSceneController::roomSceneControllerinstance.get(), nullptr);
    EXPECT_NE(GameState::scrollPanel.get(), nullptr);
    EXPECT_EQ(s->_pageCount, 27);
    EXPECT_EQ(s->curRoomIndex, 27);
    EXPECT_EQ(engine.FindAny("idleBtn"), nullptr);
    EXPECT_EQ(LockText("Washington DC"), "");
    // New York is position 1 and opens at level 4; Rome is position 5 and opens at 20. Position 0
    // needs level 0 and is open from the start.
    EXPECT_EQ(LockText("New York"), "4");
    EXPECT_EQ(LockText("Rome"), "20");
    EXPECT_EQ(s->_fastSwipeThresholdMaxLimit, 1080);
    EXPECT_EQ(ScrollSystem4LevelUnlock::levels.size(), 27u);
    // At level 1 only one classic room is unlocked, so the random draw has a single possible
    // result.
    const std::string drawn = ScrollSystem4LevelUnlock::GetAUnlockedRoom();
    EXPECT_EQ(drawn, "Washington DC");
}

TEST_F(RoomSelectorTest, ASelectorOpenedWithoutARoomKindShowsTheRoomsOfItsScreen) {
    struct Case {
        const char* screen;
        RoomTypes kind;
        std::size_t pages;
        const char* firstRoom;
        const char* lockOfTheSecond;
    };
    // The second room's lock tells the two rules apart: 1 * 4 = 4 for classic, 2 * 5 = 10 for
    // special.
    for (const Case& c : {Case{"levelSelectionScene", RoomTypes::Classic, 27, "Washington DC", "4"},
                          Case{"SpecialRooms", RoomTypes::Special, 29, "Halloween", "10"}}) {
        store->level = 1;
        // The first pass leaves the kind at Classic. It is cleared again so that the second screen
        // has to find its own.
        GameState::RoomType = RoomTypes::None;
        GameState::isSpecialRoomPlaying = false;
        engine.screens().LoadScreen(c.screen);
        Step();
        Step();
        ScrollSystem4LevelUnlock* s = ScrollSystem4LevelUnlock::instance.get();
        ASSERT_NE(s, nullptr) << c.screen;
        EXPECT_EQ(GameState::RoomType, c.kind) << c.screen;
        EXPECT_EQ(static_cast<std::size_t>(s->_pageCount), c.pages) << c.screen;
        EXPECT_EQ(ScrollSystem4LevelUnlock::levelName, c.firstRoom) << c.screen;
        EXPECT_EQ(LockText(ScrollSystem4LevelUnlock::rooms.at(1)), c.lockOfTheSecond) << c.screen;
    }
}

TEST_F(RoomSelectorTest, StepsWrapAroundAndSnapsLandExactly) {
    ScrollSystem4LevelUnlock* s = Open(RoomTypes::Classic, 20);
    ASSERT_NE(s, nullptr);
    // From page 0 of 27 a step back lands on page 26. The page number and level name change at
    // once, while the container needs frames to get there.
    s->PreviousScreen();
    EXPECT_EQ(ScrollSystem4LevelUnlock::currentPage, 26);
    EXPECT_EQ(ScrollSystem4LevelUnlock::levelName, "USA");
    SettleSnap(s);
    EXPECT_FALSE(s->_lerp);
    // The comparison is exact on purpose: the snap has to end by setting the target position,
    // since easing towards it could stop a fraction away.
    EXPECT_EQ(Content(s)->rect.anchoredPosition.x, s->_pagePositions[26].x);
    s->NextScreen();
    EXPECT_EQ(ScrollSystem4LevelUnlock::currentPage, 0);
    SettleSnap(s);
    EXPECT_EQ(Content(s)->rect.anchoredPosition.x, s->_pagePositions[0].x);
    // The strip follows the page.
    EXPECT_EQ(CollectItemsScript::currentCityName, "Washington DC");
}

TEST_F(RoomSelectorTest, AQuickDragStepsOneSlowDragSettlesOnTheNearestPage) {
    ScrollSystem4LevelUnlock* s = Open(RoomTypes::Classic);
    ASSERT_NE(s, nullptr);
    // Touches start at the centre of the selector's own rectangle, so they hit it whatever the
    // layout.
    const engine::Vec2 at = engine.WorldRect(s->object()).Center();
    auto drag = [&](float dx, int frames) {
        engine.PostTouch({0, at, engine::TouchPhase::Began});
        Step();
        engine.PostTouch({0, at, engine::TouchPhase::Moved});
        Step();
        // One touch event is posted per frame, so the number of frames sets the drag's duration:
        // 10 frames take about 0.17 seconds, under the 0.3 second limit.
        for (int i = 1; i <= frames; ++i) {
            engine.PostTouch(
                {0, {at.x + dx * static_cast<float>(i) / static_cast<float>(frames), at.y}, engine::TouchPhase::Moved});
            Step();
        }
        engine.PostTouch({0, {at.x + dx, at.y}, engine::TouchPhase::Ended});
        Step();
    };
    // A finger moving left brings in the next page, so a dx of -150 goes from page 0 to page 1.
    drag(-150, 10);
    EXPECT_EQ(ScrollSystem4LevelUnlock::currentPage, 1);
    SettleSnap(s);
    // Each snap is allowed to finish first, so this drag starts from a resting page.
    drag(150, 10);
    EXPECT_EQ(ScrollSystem4LevelUnlock::currentPage, 0);
    SettleSnap(s);
    drag(-150, 30);  // half a second
    EXPECT_EQ(ScrollSystem4LevelUnlock::currentPage, 0);
    // An end without a step only settles.
    s->OnBeginDrag({});
    s->OnEndDrag({});
    EXPECT_EQ(ScrollSystem4LevelUnlock::currentPage, 0);
}

TEST_F(RoomSelectorTest, PlayingPageFourStoresItAndTheNextSelectorOpensThere) {
    ScrollSystem4LevelUnlock* s = Open(RoomTypes::Classic, 20);
    ASSERT_NE(s, nullptr);
    // Level 20 unlocks positions 0 to 5, so page 4 can be played.
    for (int i = 0; i < 4; ++i) s->NextScreen();
    engine.PostTap(engine.FindAny("ButtonPlay"));
    Step();
    Step();
    EXPECT_EQ(settings.GetInt(ScrollSystem4LevelUnlock::LAST_CLASSIC_ROOM_KEY, -1), 4);
    EXPECT_EQ(GameState::currentCity, "Paris");
    EXPECT_EQ(CardSelection::perCardCost, 5);  // room position 4 is price index 5
    ASSERT_FALSE(analytics.events.empty());
    EXPECT_EQ(analytics.events.back().name, "select_content");
    EXPECT_EQ(engine::ScreenManager::LastSegment(engine.screens().ActiveScreenName()), "CollectionsRoomScreen");
    // The static page would still be 4 from before. Setting it to 0 proves that the reopened
    // selector takes the page from the settings.
    ScrollSystem4LevelUnlock::currentPage = 0;
    ASSERT_NE(Open(RoomTypes::Classic, 20), nullptr);
    EXPECT_EQ(ScrollSystem4LevelUnlock::currentPage, 4);
}

TEST_F(RoomSelectorTest, ACorruptStoredRoomOpensTheFirstPageAndALockedRoomOpensThePopup) {
    // 99 is beyond the last page, 26, and must not be used as an index; the selector falls back to
    // page 0.
    settings.SetInt(ScrollSystem4LevelUnlock::LAST_CLASSIC_ROOM_KEY, 99);
    ScrollSystem4LevelUnlock* s = Open(RoomTypes::Classic);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(ScrollSystem4LevelUnlock::currentPage, 0);
    for (int i = 0; i < 5; ++i) s->NextScreen();
    // Position 5 needs level 20 and the player is at level 1, so play opens the popup with that
    // level and the screen stays as it is.
    s->OnClickPlayBtn();
    engine::ScreenObject* popup = engine.FindAny("ohNoPopup");
    ASSERT_TRUE(popup->activeSelf());
    EXPECT_EQ(popup->FindDeep("levelText")->GetComponent<engine::Text>()->text, "20");
    EXPECT_EQ(engine::ScreenManager::LastSegment(engine.screens().ActiveScreenName()), "levelSelectionScene");
}

TEST_F(RoomSelectorTest, LimitedRoomsShowThisWeeksRoomOpenAndNextWeeksLocked) {
    // Level 8 is the lowest that opens the limited rooms.
    store->level = 8;
    LobbyController& lobby = *engine.CreateObject("LobbyController")->AddComponent<LobbyController>();
    Step();
    const int before = settings.saves;
    lobby.SelectLimitedRooms();  // the first visit starts the rotation
    Step();
    Step();
    EXPECT_EQ(settings.saves, before + 1);
    EXPECT_LE(GameState::GetLimitedRoomOpenedDate(), LegacyUtcNow());
    // The start date is kept to show that a second visit leaves it alone. Resetting it on each
    // visit would hold the rotation in its first week.
    const engine::DateTime started = GameState::GetLimitedRoomOpenedDate();
    lobby.SelectLimitedRooms();
    Step();
    EXPECT_EQ(GameState::GetLimitedRoomOpenedDate(), started);

    ScrollSystem4LevelUnlock* s = Open(RoomTypes::Limited, 8);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(ScrollSystem4LevelUnlock::rooms.size(), 2u);
    RoomSceneController* frame = RoomSceneController::roomSceneControllerinstance.get();
    ASSERT_NE(frame, nullptr);
    // Page 0 is this week's room, so the timer shows when it closes. Page 1 is next week's, and
    // the same image switches to the opening sprite.
    EXPECT_EQ(frame->limitedTimerImg->sprite, frame->limitedTimerCloseIn);
    s->NextScreen();
    EXPECT_EQ(frame->limitedTimerImg->sprite, frame->limitedTimerOpensIn);
    // A locked limited room reuses the popup of the level locks, with a time and another sentence
    // in its texts.
    s->OnClickPlayBtn();
    engine::ScreenObject* popup = engine.FindAny("ohNoPopup");
    ASSERT_TRUE(popup->activeSelf());
    EXPECT_EQ(popup->FindDeep("levelText")->GetComponent<engine::Text>()->text, "next week.");
    EXPECT_EQ(popup->FindDeep("Text (1)")->GetComponent<engine::Text>()->text, "This Room will be open to play ");
    EXPECT_FALSE(frame->limitTimerText->text.empty());
}

TEST_F(RoomSelectorTest, TheCountdownCountsToMondayAtUtcPlusFour) {
    // Monday 00:00 at UTC+4 is Sunday 20:00 UTC.
    const engine::DateTime monday = At(2026, 3, 8, 20, 0, 0);
    // The countdown is what remains until `monday`: 3 days, 5 hours, 12 minutes and 9 seconds,
    // with the clock part padded to two digits.
    EXPECT_EQ(
        RoomSceneController::CountdownText(monday - engine::TimeSpan::FromSeconds(3 * 86400 + 5 * 3600 + 12 * 60 + 9)),
        "3 Days 05:12:09");
    // Exactly one day and two hours left uses the singular "Day".
    EXPECT_EQ(RoomSceneController::CountdownText(monday - engine::TimeSpan::FromSeconds(86400 + 2 * 3600)),
              "1 Day 02:00:00");
    // One second short of a day drops the day part altogether, leaving only the clock.
    EXPECT_EQ(RoomSceneController::CountdownText(monday - engine::TimeSpan::FromSeconds(86399)), "23:59:59");
}

}  // namespace
