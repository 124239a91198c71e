// The week of the mystery boxes on a server clock set by hand: where it starts and where the start comes
// from, its end with and without keys, the keys, the countdown text, the rewards list and the credit.
#include <set>

#include "core/PlayerSaveKeys.h"
#include "engagement/MysteryBoxesFixture.h"
#include "engagement/WeeklyResetAnchor.h"
#include "platform/random.h"

namespace {

using Boxes = MysteryBoxesFixture;

// The result may lie after the reference: Monday 09:00 gives the same Monday at 10:00, so a caller
// that needs a start in the past must step back a week itself. Case in the day name does not
// matter, and an empty or unknown name counts as Sunday, as the last two rows show.
TEST(WeeklyResetAnchor, LastOccurrenceOfTheWeekdayAtTheTimeOfDay) {
    struct Case {
        const char* day;
        const char* reference;
        const char* anchor;
    };
    // 2026-12-21 is a Monday.
    for (Case c : {Case{"monday", "2026-12-21 09:00:00", "2026-12-21 10:00:00"},  // today, still ahead
                   Case{"Monday", "2026-12-23 09:00:00", "2026-12-21 10:00:00"},
                   Case{"monday", "2026-12-20 23:00:00", "2026-12-14 10:00:00"},
                   Case{"saturday", "2026-12-21 09:00:00", "2026-12-19 10:00:00"},
                   Case{"SUNDAY", "2026-12-21 09:00:00", "2026-12-20 10:00:00"},
                   Case{"", "2026-12-21 09:00:00", "2026-12-20 10:00:00"},
                   Case{"funday", "2026-12-26 09:00:00", "2026-12-20 10:00:00"}}) {
        const auto anchor = WeeklyResetAnchor(*engine::formats::ParseDateTime(c.reference, engine::formats::kDashed),
                                              c.day, engine::TimeSpan::FromHours(10));
        EXPECT_EQ(engine::formats::FormatDateTime(anchor, engine::formats::kDashed), c.anchor)
            << c.day << " from " << c.reference;
    }
}

// With nothing stored, the start comes from the configured weekday and time. An anchor still ahead
// of now is moved back seven days, so Monday 09:00 belongs to the week that began on the 14th and
// ends in one hour.
TEST_F(Boxes, AComputedWeekStartsOnTheLastResetBeforeNowAndIsSentAndKept) {
    struct Case {
        const char* day;
        const char* now;
        const char* start;
        const char* end;
    };
    for (Case c : {Case{"monday", "2026-12-21 09:00:00", "2026-12-14 10:00:00", "2026-12-21 10:00:00"},
                   Case{"monday", "2026-12-21 11:00:00", "2026-12-21 10:00:00", "2026-12-28 10:00:00"},
                   Case{"SUNDAY", "2026-12-23 11:00:00", "2026-12-20 10:00:00", "2026-12-27 10:00:00"},
                   Case{"", "2026-12-23 11:00:00", "2026-12-20 10:00:00", "2026-12-27 10:00:00"},
                   Case{"funday", "2026-12-23 11:00:00", "2026-12-20 10:00:00", "2026-12-27 10:00:00"}}) {
        SCOPED_TRACE(std::string(c.day) + " at " + c.now);
        // Without this the start kept by the previous row would be read back and nothing would be
        // computed.
        store->mysteryBoxesTime.clear();
        gameplay.mystery_boxes_reset_day = c.day;
        StartAt(c.now);
        EXPECT_EQ(Text(boxes->startTime), c.start);
        EXPECT_EQ(Text(boxes->GetNextResetTime()), c.end);
        EXPECT_TRUE(boxes->mysteryBoxesResetSubmitPending);
        EXPECT_EQ(store->mysteryBoxesTime, c.start);
        EXPECT_EQ(boxes->GetCycleStartTimeString(), c.start);
    }
    EXPECT_EQ(EventsNamed("sf8_mystery_box_initialized").size(), 5u);
    // Only the first row has its anchor ahead of now, so the step back is logged once in five
    // starts.
    EXPECT_EQ(LogLinesContaining("fix 1, adding -7 days"), 1);
}

// A stored start is moved to the reset weekday and time of its own week: Wednesday the 23rd at
// 15:00 becomes Monday the 21st at 10:00. Dashes and slashes are both read. Text that is no date
// falls back to the computed week, and a start already on its anchor is left alone and not
// submitted.
TEST_F(Boxes, AStoredStartSnapsToItsAnchorAndOnlyAChangeIsSent) {
    struct Case {
        const char* stored;
        const char* now;
        const char* start;
        bool sent;
    };
    for (Case c : {Case{"2026-12-23 15:00:00", "2026-12-24 12:00:00", "2026-12-21 10:00:00", true},
                   Case{"2026/12/23 15:00:00", "2026-12-24 12:00:00", "2026-12-21 10:00:00", true},
                   Case{"2026-12-21 10:00:00", "2026-12-24 12:00:00", "2026-12-21 10:00:00", false},
                   // A week on an anchor that has not begun yet moves a week back.
                   Case{"2026-12-28 10:00:00", "2026-12-24 12:00:00", "2026-12-21 10:00:00", true},
                   Case{"not a date", "2026-12-24 12:00:00", "2026-12-21 10:00:00", true}}) {
        SCOPED_TRACE(c.stored);
        store->mysteryBoxesTime = c.stored;
        store->pendingChanges.Clear();  // as the update that took the previous case's start
        StartAt(c.now);
        EXPECT_EQ(Text(boxes->startTime), c.start);
        EXPECT_EQ(boxes->mysteryBoxesResetSubmitPending, c.sent);
        EXPECT_EQ(store->mysteryBoxesTime, c.sent ? std::string(c.start) : std::string(c.stored));
    }
    EXPECT_TRUE(engine::Log::Contains("error parsing Mystery Boxes reset time from server"));
}

// The value in the device settings wins over the one in the store; otherwise the week would start
// on 2 November. It is then copied to the store, marked for sending and deleted, so later starts
// depend on the store alone.
TEST_F(Boxes, TheEarlierEditionsKeyIsReadOnceAndDeleted) {
    settings.values[MysteryBoxesManager::SAVED_LAST_RESET_TIME_KEY] = std::string("2026-12-21 10:00:00");
    store->mysteryBoxesTime = "2026-11-02 10:00:00";
    StartAt("2026-12-24 12:00:00");
    EXPECT_EQ(Text(boxes->startTime), "2026-12-21 10:00:00");
    EXPECT_TRUE(boxes->mysteryBoxesResetSubmitPending);
    EXPECT_FALSE(settings.HasKey(MysteryBoxesManager::SAVED_LAST_RESET_TIME_KEY));
    EXPECT_EQ(store->mysteryBoxesTime, "2026-12-21 10:00:00");
}

// The weekday is still honoured when the time cannot be read: from Thursday the 24th the start is
// Monday the 21st at 00:00. The log quotes the bad text.
TEST_F(Boxes, AnUnreadableResetTimeStartsTheWeekAtMidnight) {
    gameplay.mystery_boxes_reset_time = "ten o'clock";
    StartAt("2026-12-24 12:00:00");
    EXPECT_EQ(Text(boxes->startTime), "2026-12-21 00:00:00");
    EXPECT_TRUE(engine::Log::Contains("mystery_boxes_reset_time \"ten o'clock\""));
}

// Development mode ignores the weekday anchor. The cycle begins at the server time of the start,
// and 30 minutes from 12:00 ends it at 12:30.
TEST_F(Boxes, DevelopmentModeWeeksStartNowAndLastTheConfiguredMinutes) {
    gameplay.development_mode = true;
    gameplay.mystery_boxes_refresh_time_devonly = 30;
    StartAt("2026-12-24 12:00:00");
    EXPECT_EQ(boxes->nextCycleMinutes, 30);
    EXPECT_EQ(Text(boxes->startTime), "2026-12-24 12:00:00");
    EXPECT_EQ(Text(boxes->nextResetTime), "2026-12-24 12:30:00");
}

TEST_F(Boxes, KeyCountsOutsideZeroToSevenAreSetRightAtStartAndSent) {
    struct Case {
        int stored;
        int kept;
        bool sent;
    };
    // Nothing clears the pending changes between rows, so the rows that expect no submission come
    // before those that do. Keep that order when adding one.
    for (Case c : {Case{3, 3, false}, Case{7, 7, false}, Case{9, 7, true}, Case{-2, 0, true}}) {
        Keys() = c.stored;
        StartAt("2026-12-24 12:00:00");
        EXPECT_EQ(Keys(), c.kept) << c.stored;
        EXPECT_EQ(boxes->mysteryBoxesKeySubmitPending, c.sent) << c.stored;
    }
    EXPECT_TRUE(engine::Log::Contains("Daily Missions keys limited from 9 to 7"));
}

TEST_F(Boxes, AddKeyStopsAtSevenAndAlwaysReportsTheKey) {
    Keys() = 6;
    StartAt("2026-12-24 12:00:00");
    boxes->AddKey();
    EXPECT_EQ(Keys(), 7);
    // Clears the pending marks of the first key, so the check below can only be met by the second
    // AddKey, which raises no count but is still submitted and reported.
    boxes->SetDataSubmitted();
    boxes->AddKey();
    EXPECT_EQ(Keys(), 7);
    EXPECT_TRUE(boxes->mysteryBoxesKeySubmitPending);
    EXPECT_TRUE(engine::Log::Contains("Daily Missions keys limited to 7"));
    EXPECT_EQ(EventsNamed("key_obtained").size(), 2u);
}

// The clock starts two seconds before the end and runs to 10:00:01. The new week must begin at
// exactly 10:00:00, the end of the old one, not at the frame that noticed it, or the resets would
// drift later week by week. With no keys there is nothing to open, so the listener stays silent.
TEST_F(Boxes, AWeekEndingWithoutKeysStartsTheNextAtOnce) {
    store->mysteryBoxesTime = "2026-12-21 10:00:00";
    StartAt("2026-12-28 09:59:58");
    int told = 0;
    boxes->SetOpeningAvailableListener([&] { ++told; });
    Run(3);
    EXPECT_EQ(told, 0);
    EXPECT_EQ(Text(boxes->startTime), "2026-12-28 10:00:00");
    EXPECT_EQ(Text(boxes->nextResetTime), "2027-01-04 10:00:00");
    EXPECT_TRUE(boxes->countdownRunning);
    EXPECT_TRUE(boxes->mysteryBoxesResetSubmitPending);
    EXPECT_EQ(store->mysteryBoxesTime, "2026-12-28 10:00:00");
    EXPECT_FALSE(boxes->CanOpenMysteryBoxes());
}

// Keys in hand hold the finished week: the countdown stops and no new week begins until the boxes
// are opened. Registering the listener before the end does not call it, and the frames after the
// end do not call it again.
TEST_F(Boxes, AWeekEndingWithKeysTellsTheListenerOnceAndStaysOpenableAcrossRestarts) {
    store->mysteryBoxesTime = "2026-12-21 10:00:00";
    Keys() = 3;
    StartAt("2026-12-28 09:59:58");
    EXPECT_FALSE(boxes->CanOpenMysteryBoxes());
    int told = 0;
    boxes->SetOpeningAvailableListener([&] { ++told; });
    EXPECT_EQ(told, 0);
    Run(10);
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(boxes->countdownRunning);
    EXPECT_TRUE(boxes->CanOpenMysteryBoxes());
    EXPECT_EQ(boxes->GetCountdownString(), "0h 00m 00s");
    boxes->SetOpeningAvailableListener(nullptr);
    EXPECT_FALSE(boxes->HasOpeningAvailableListener());

    // The start is still the 21st although the 28th has passed, because the keys are unspent.
    // Moving it on would take away the opening the player has earned.
    StartAt("2026-12-29 08:00:00");  // the app again, a day later
    EXPECT_EQ(Text(boxes->startTime), "2026-12-21 10:00:00");
    EXPECT_TRUE(boxes->CanOpenMysteryBoxes());
    Run(2);
    EXPECT_FALSE(boxes->countdownRunning);
    EXPECT_TRUE(boxes->CanOpenMysteryBoxes());
}

TEST_F(Boxes, AStayInTheBackgroundRecomputesTheTimeLeft) {
    store->mysteryBoxesTime = "2026-12-21 10:00:00";
    StartAt("2026-12-24 10:00:00");
    // A deliberately wrong duration, so the check passes only if the resume works the time out
    // again. From the 25th to the 28th at 10:00 is three days, 259200 seconds, and the timer
    // carries 60 more, giving 259260.
    boxes->countDownDuration = 1;
    clock->serverTime = At("2026-12-25 10:00:00");
    boxes->OnApplicationPause(false);
    EXPECT_FLOAT_EQ(boxes->boxOpeningRemainingSecondsTimer, 60 + 3 * 86400);
}

TEST(MysteryBoxesCountdown, DaysShowOnlyWithADayOrMoreLeftAndNothingGoesBelowZero) {
    struct Case {
        float seconds;
        const char* text;
    };
    // 191229 is 2 days (172800), 5 hours (18000), 7 minutes (420) and 9 seconds. Hours are padded
    // to two digits only behind a day count, so 18429 reads 5h, not 05h. The change comes at
    // exactly 86400.
    for (Case c : {Case{191229, "2d 05h 07m 09s"}, Case{90061, "1d 01h 01m 01s"}, Case{86400, "1d 00h 00m 00s"},
                   Case{18429, "5h 07m 09s"}, Case{3725, "1h 02m 05s"}, Case{0.6f, "0h 00m 00s"},
                   Case{-61, "0h 00m 00s"}, Case{-190029, "0h 00m 00s"}}) {
        EXPECT_EQ(MysteryBoxesManager::CountdownText(c.seconds), c.text) << c.seconds;
    }
}

TEST_F(Boxes, TheLastRowIsAlwaysLastAndTheOthersAreShuffled) {
    StartAt("2026-12-24 12:00:00");
    std::set<int> firstAmounts;
    // Fixed seeds make the draws repeatable. Each round checks that the 15 gems stay in the
    // seventh place and that the shuffle neither loses nor doubles a row; the multiset keeps
    // repeated amounts visible.
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        engine::Random::InitState(seed);
        const auto rewards = boxes->GetMysteryBoxesRewards();
        ASSERT_EQ(rewards.size(), 7u);
        EXPECT_EQ(rewards[6].itemId, "gems");
        EXPECT_EQ(rewards[6].ItemAmount, 15);
        std::multiset<int> amounts;
        for (const auto& r : rewards) amounts.insert(r.ItemAmount);
        EXPECT_EQ(amounts, (std::multiset<int>{500, 10, 1000, 5, 25, 2500, 15}));
        firstAmounts.insert(rewards[0].ItemAmount);
    }
    EXPECT_EQ(firstAmounts.size(), 6u);  // every other row comes first at some draw
}

TEST_F(Boxes, RewardsTakeTheirTypesLowerCasedAndTheirIcons) {
    // Type 9 is missing from the type table, and tickets have no icon in the fixture. The row of
    // 100 coins is last, so it is the only one that can be checked by index; the other two are
    // found by amount.
    SetRows({{2, 10}, {9, 4}, {1, 100}});
    StartAt("2026-12-24 12:00:00");
    engine::Random::InitState(3);
    auto rewards = boxes->GetMysteryBoxesRewards();
    ASSERT_EQ(rewards.size(), 3u);
    EXPECT_EQ(rewards[2].itemId, "coins");
    EXPECT_EQ(rewards[2].itemSprite, "coins_icon");
    for (const auto& r : rewards) {
        if (r.ItemAmount == 10) {
            EXPECT_EQ(r.itemId, "tickets");
            EXPECT_EQ(r.itemSprite, "");  // no icon for it
        }
        if (r.ItemAmount == 4) {
            EXPECT_EQ(r.itemId, "");  // no such type
            EXPECT_EQ(r.itemSprite, "");
        }
    }
}

TEST_F(Boxes, AnOpenedBoxIsPaidAtOnceAndItsClaimOnlyFliesTheIcons) {
    Keys() = 4;
    store->nCoins = 100;
    store->nGems = 1;
    store->nBingoTickets = 0;
    StartAt("2026-12-24 12:00:00");
    // Four openings cost four keys, but only two pay: 100 + 25 coins and 1 + 3 gems. The type is
    // matched whatever its case, while an empty type or a zero amount credits nothing and later
    // flies no icons.
    const std::vector<MysteryBoxReward> opened = {
        {"coins", "coins_icon", 25}, {"Gems", "gems_icon", 3}, {"", "", 8}, {"tickets", "", 0}};
    for (const auto& r : opened) boxes->OnBoxOpened(r);
    EXPECT_EQ(Keys(), 0);
    EXPECT_EQ(store->nCoins, 125);
    EXPECT_EQ(store->nGems, 4);
    EXPECT_EQ(store->nBingoTickets, 0);
    EXPECT_TRUE(boxes->mysteryBoxesKeySubmitPending);
    engine.Step(0.016f);  // the save of the frame
    EXPECT_EQ(settings.GetInt(PlayerSaveKeys::KEY_NCOINS), 125);

    engine.SetTimeScale(0.5f);  // the delays run on real time
    const double t0 = engine.unscaledTime();
    float delay = 0;
    // The delays grow by 0.1 seconds per reward. The coins leave at once and the gems at 0.1, even
    // though the time scale is halved. The flight shows 10 icons for 25 coins but 3 for 3 gems.
    for (const auto& r : opened) boxes->ClaimBoxReward(r, {10, 20}, delay), delay += 0.1f;
    Run(1, 0.05f);
    ASSERT_EQ(display->flights.size(), 2u);
    EXPECT_EQ(display->flights[0].kind, "coins");
    EXPECT_EQ(display->flights[0].icons, 10);
    EXPECT_NEAR(display->flights[0].at - t0, 0.05, 0.051);
    EXPECT_EQ(display->flights[1].kind, "gems");
    EXPECT_EQ(display->flights[1].icons, 3);
    EXPECT_NEAR(display->flights[1].at - t0, 0.1, 0.051);
    EXPECT_EQ(store->nCoins, 125);  // nothing credited twice
    EXPECT_EQ(store->nGems, 4);
    const auto coins = EventsNamed("earned_coins");
    ASSERT_EQ(coins.size(), 1u);
    EXPECT_EQ(coins[0].parameters,
              (std::vector<engine::AnalyticsParameter>{engine::AnalyticsParameter::Text("source", "mystery_box"),
                                                       engine::AnalyticsParameter::Integer("amount", 25)}));
    EXPECT_EQ(EventsNamed("earned_gems").size(), 1u);
    EXPECT_TRUE(EventsNamed("earned_tickets").empty());

    // Ends the opening: the rewards gathered by OnBoxOpened go out as one event, in a single text
    // parameter, and the list is emptied so the next opening does not report them again.
    boxes->OnMysteryBoxesOpened();
    const auto report = EventsNamed("weekly_chest_open");
    ASSERT_EQ(report.size(), 1u);
    ASSERT_EQ(report[0].parameters.size(), 1u);
    EXPECT_EQ(report[0].parameters[0].name, "reward_items");
    EXPECT_NE(report[0].parameters[0].text.find("\"ItemAmount\":25"), std::string::npos);
    EXPECT_TRUE(boxes->openedRewards.empty());
}

}  // namespace
