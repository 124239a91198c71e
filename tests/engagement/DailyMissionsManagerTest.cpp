// The day of the missions on a server clock set by hand: where it starts and where the start comes from,
// the draw and the load, the four ways progress moves, the claims and the key, and the countdown text.
#include "core/PlayerSaveKeys.h"
#include "engagement/DailyMissionsFixture.h"
#include "platform/random.h"

#include <set>

namespace {

using DailyMissions = DailyMissionsFixture;

// Whole seconds are split into units: 90061 is 86400 + 3600 + 60 + 1, shown as "1d 01h 01m"
// because the day form drops the seconds, while 3725 is 3600 + 2 * 60 + 5 and keeps them.
// Fractions are cut off, not rounded, so 59.5 reads 59, and negative time reads as zero even when
// it is more than a day.
TEST(DailyMissionsCountdown, ReadsDaysAboveADayAndHoursBelowNeverNegative) {
    struct Case {
        float seconds;
        const char* text;
    };
    for (Case c :
         {Case{90061, "1d 01h 01m"}, Case{3725, "1h 02m 05s"}, Case{86400, "0h 00m 00s"}, Case{86401, "1d 00h 00m"},
          Case{59.5f, "0h 00m 59s"}, Case{0, "0h 00m 00s"}, Case{-30, "0h 00m 00s"}, Case{-90061, "0h 00m 00s"}})
        EXPECT_EQ(DailyMissionsManager::CountdownText(c.seconds), c.text) << c.seconds;
}

// Each case starts twice on one record. The first start takes the stored time if it lies on the
// reset time, or else computes the latest 09:00 that is not after now, and writes that back. The
// second start must then find nothing to correct.
TEST_F(DailyMissions, TheDayStartsAtTheLastResetTimeAndTheStoredStartIsValidated) {
    struct Case {
        const char* name;
        const char* stored;  // the record's dailyMissionsTime
        const char* now;
        const char* start;
        const char* end;
        bool startSent;
    };
    // At 08:00 the 09:00 reset of the 23rd is still ahead, so the day began on the 22nd. A stored
    // 15:30 is readable but off the reset time, so it is replaced by 09:00 and sent. A different
    // date notation for the same moment is no reason to send.
    for (Case c :
         {Case{"computed after the reset time", "", "2026-12-23 12:00:00", "2026-12-23 09:00:00", "2026-12-24 09:00:00",
               true},
          Case{"computed before it", "", "2026-12-23 08:00:00", "2026-12-22 09:00:00", "2026-12-23 09:00:00", true},
          Case{"stored on the reset time", "2026-12-23 09:00:00", "2026-12-23 20:00:00", "2026-12-23 09:00:00",
               "2026-12-24 09:00:00", false},
          Case{"stored in the server clock's form", "2026/12/23 09:00:00", "2026-12-23 20:00:00", "2026-12-23 09:00:00",
               "2026-12-24 09:00:00", false},
          Case{"stored off the reset time", "2026-12-23 15:30:00", "2026-12-23 20:00:00", "2026-12-23 09:00:00",
               "2026-12-24 09:00:00", true},
          Case{"unreadable", "yesterday", "2026-12-23 20:00:00", "2026-12-23 09:00:00", "2026-12-24 09:00:00", true}}) {
        SCOPED_TRACE(c.name);
        SetSlots(1, 2, 3);
        store->dailyMissionsTime = c.stored;
        StartMissionsAt(c.now);
        EXPECT_EQ(Text(missions->startTime), c.start);
        EXPECT_EQ(Text(missions->GetNextResetTime()), c.end);
        EXPECT_EQ(missions->GetCycleStartTimeString(), c.start);
        // The pending flag separates a start taken from the record from one that was computed: the
        // backend needs to hear of the second kind only.
        EXPECT_EQ(missions->missionsResetSubmitPending, c.startSent);
        if (c.startSent) {
            EXPECT_EQ(store->dailyMissionsTime, c.start) << "the record follows the start";
        }
        EXPECT_EQ(ActiveIds(), (std::vector<int>{1, 2, 3})) << "loaded, not drawn";
        missions->SetDataSubmitted();
        // A second run on the same record and clock finds the same day and sends nothing.
        StartMissionsAt(c.now);
        EXPECT_EQ(Text(missions->startTime), c.start);
        EXPECT_FALSE(missions->missionsResetSubmitPending);
    }
    // Of the stored texts, "yesterday" alone is logged as a parse error, and just once: its first
    // start overwrites it with a readable time, so the second start has nothing to complain about.
    EXPECT_EQ(LogLinesContaining("error parsing Daily Missions reset time from server"), 1);
    // Six cases with two starts each give twelve events, one per start, whether the day was loaded
    // or computed.
    EXPECT_EQ(EventsNamed("sf7_daily_missions_initialized").size(), 12u);
}

// The settings key outranks the record here. A readable value becomes the start, and an unreadable
// one leads to the computed start, which is the same 09:00 on the 23rd. Both outcomes are marked
// for sending.
TEST_F(DailyMissions, TheStoredStartOfAnEarlierEditionIsTakenOnceAndSent) {
    for (const char* legacy : {"2026-12-23 09:00:00", "not a date"}) {
        SCOPED_TRACE(legacy);
        SetSlots(1, 2, 3);
        // By the record alone this day ended at 09:00 on the 23rd, three hours before the start
        // below. Going by it would reset the day and lose the two rounds.
        store->dailyMissionsTime = "2026-12-22 09:00:00";
        settings.SetString(DailyMissionsManager::SAVED_LAST_RESET_TIME_KEY, legacy);
        Day().dailyRoundsCompleted = 2;
        StartMissionsAt("2026-12-23 12:00:00");
        // The key is removed even when its value could not be read, so a later start goes by the
        // record.
        EXPECT_FALSE(settings.HasKey(DailyMissionsManager::SAVED_LAST_RESET_TIME_KEY));
        EXPECT_EQ(Text(missions->startTime), "2026-12-23 09:00:00");
        EXPECT_TRUE(missions->missionsResetSubmitPending);
        EXPECT_EQ(Day().dailyRoundsCompleted, 2) << "today's start: nothing was reset";
    }
}

// With development mode on, the day lasts the fixture's 5 minutes and begins at the current server
// time; the 10:00 reset time plays no part in the start or the end.
TEST_F(DailyMissions, DevelopmentModeRunsShortDaysFromNowAndAnOverStoredDayResetsDuringTheStart) {
    gameplay.development_mode = true;
    gameplay.daily_mission_reset_time = "10:00:00";
    SetSlots(1, 2, 3);
    Day().dailyDaubedCells = 12;
    Day().claimed.claimedDailyMission1 = true;
    // A day from 12:34 ends at 12:39, one minute before the start at 12:40, so the manager resets
    // while starting. The cells and the claim set above make that reset visible.
    store->dailyMissionsTime = "2026-12-23 12:34:00";
    StartMissionsAt("2026-12-23 12:40:00");
    EXPECT_EQ(Text(missions->startTime), "2026-12-23 12:40:00");
    EXPECT_EQ(Text(missions->GetNextResetTime()), "2026-12-23 12:45:00");
    EXPECT_EQ(LogLinesContaining("start missions reset"), 1);
    EXPECT_EQ(Day().dailyDaubedCells, 0);
    EXPECT_FALSE(Day().claimed.claimedDailyMission1);
    EXPECT_EQ(ActiveIds().size(), 3u);

    // The countdown ends the short day while the app runs.
    Run(5 * 60 + 2, 1.0f);
    // The log is not cleared in between, so the count of two is the reset during the start plus
    // the one made by the countdown.
    EXPECT_EQ(LogLinesContaining("start missions reset"), 2);
    // The new day begins at the clock time of the frame that noticed the end, so the test sets a
    // lower bound for the start and checks the length exactly.
    EXPECT_GE(missions->startTime, At("2026-12-23 12:45:00"));
    EXPECT_EQ(missions->GetNextResetTime() - missions->startTime, engine::TimeSpan::FromMinutes(5));
}

// An unreadable reset time does not stop the start: the day falls back to 00:00 of the current
// date and still lasts 24 hours.
TEST_F(DailyMissions, AnUnreadableResetTimeStartsTheDayAtMidnight) {
    gameplay.daily_mission_reset_time = "half past nine";
    StartMissionsAt("2026-12-23 12:00:00");
    EXPECT_EQ(Text(missions->startTime), "2026-12-23 00:00:00");
    EXPECT_EQ(Text(missions->GetNextResetTime()), "2026-12-24 00:00:00");
}

// The three numbers after the key are the targets for slots 1 to 3, and the next three are the
// rewards. The load walks the catalogue and keeps the entries whose id is in a slot with a target
// above 0. For a repeated id the first entry counts.
TEST_F(DailyMissions, TheLoadFollowsTheCatalogueOrderAndLeavesOutWhatItCannotShow) {
    SetCatalogue({{4, "Unknown", "daily_mission_99", 5, 5, 5, 1, 1, 1},
                  {1, "Play rounds", "daily_mission_1", 3, 4, 5, 5, 6, 7},
                  {2, "Get bingos", "daily_mission_2", 2, 4, 0, 8, 10, 0},
                  {1, "A repeated id", "daily_mission_3", 9, 9, 9, 9, 9, 9},
                  {3, "Daub cells", "daily_mission_3", 40, 0, 60, 11, 0, 15}});
    struct Case {
        const char* name;
        int slot1, slot2, slot3;
        std::vector<int> ids;  // in list order
    };
    // With slots 1, 3, 4, mission 3 sits in slot 2, where its target is 0, so it is left out.
    // Mission 4 has target 5 in slot 3 and comes first because the catalogue lists it first, which
    // gives {4, 1}.
    for (const Case& c :
         {Case{"catalogue order, not slot order", 2, 1, 3, {1, 2, 3}},
          Case{"an id gone from the catalogue", 9, 2, 3, {2, 3}}, Case{"a slot target of 0", 1, 3, 4, {4, 1}}}) {
        SCOPED_TRACE(c.name);
        SetSlots(c.slot1, c.slot2, c.slot3);
        Day().dailyRoundsCompleted = 4;
        Day().claimed.claimedDailyMission2 = true;
        store->dailyMissionsTime = "2026-12-23 09:00:00";
        StartMissionsAt("2026-12-23 12:00:00");
        EXPECT_EQ(ActiveIds(), c.ids);
        // Drawing a new set would zero the counters, so the surviving 4 shows that a set with a
        // mission missing is kept for the day and not replaced.
        EXPECT_EQ(Day().dailyRoundsCompleted, 4) << "loaded, not rebuilt";
    }
    // The first case in detail: each mission takes its slot's target, reward and claim flag.
    SetSlots(2, 1, 3);
    Day().dailyRoundsCompleted = 9;
    Day().claimed.claimedDailyMission2 = true;
    StartMissionsAt("2026-12-23 12:00:00");
    const ActiveMissionData& rounds = Mission(1);
    // Mission 1 is in slot 2, so it takes the second number of each group: target 4 out of 3, 4, 5
    // and reward 6 out of 5, 6, 7. The 9 rounds are cut to 4.
    EXPECT_EQ(rounds.missionIndex, 2);
    EXPECT_EQ(rounds.name, "Play rounds");
    EXPECT_EQ(rounds.missionSteps, 4);
    EXPECT_EQ(rounds.rewardAmount, 6);
    EXPECT_EQ(rounds.currentSteps, 4) << "capped at the target";
    EXPECT_TRUE(rounds.completed) << "at its target at load";
    // Claim flags belong to the slot, not to the mission id: it is claimedDailyMission2 that marks
    // mission 1 here.
    EXPECT_TRUE(rounds.claimed);
    EXPECT_EQ(Mission(2).missionIndex, 1);
    EXPECT_FALSE(Mission(2).completed);
}

// A record with an empty slot gets a new draw, which also clears the old counters and claims.
// Mission 5 has a target in slot 1 alone, so it must not turn up in the other two.
TEST_F(DailyMissions, ANewPlayerGetsAFreshSetDrawnPerSlot) {
    SetCatalogue({{1, "a", "daily_mission_1", 1, 1, 1, 1, 2, 3},
                  {2, "b", "daily_mission_2", 1, 1, 1, 1, 2, 3},
                  {3, "c", "daily_mission_3", 1, 1, 1, 1, 2, 3},
                  {4, "d", "daily_mission_4", 1, 1, 1, 1, 2, 3},
                  {5, "e", "daily_mission_5", 1, 0, 0, 1, 2, 3}});
    std::set<std::vector<int>> drawn;
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        // A fixed seed for each pass keeps the draws repeatable from one test run to the next.
        engine::Random::InitState(seed);
        SetSlots(0, 4, 2);  // any 0 means no set
        Day().dailyTotalBingos = 7;
        Day().claimed.claimedDailyMission3 = true;
        store->dailyMissionsTime.clear();
        StartMissionsAt("2026-12-23 12:00:00");
        const std::vector<int> ids{Day().activeDailyMission1, Day().activeDailyMission2, Day().activeDailyMission3};
        EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), 3u) << "three distinct missions";
        EXPECT_NE(ids[1], 5) << "never in a slot whose target is 0";
        EXPECT_NE(ids[2], 5);
        EXPECT_EQ(Day().dailyTotalBingos, 0) << "the counters start again";
        EXPECT_FALSE(Day().claimed.claimedDailyMission3);
        // The new slots and cleared counters change the record, so they wait to be sent.
        EXPECT_TRUE(missions->progressSubmitPending);
        drawn.insert(ids);
    }
    // There are 36 valid sets: 4 * 3 with mission 5 in slot 1 and 4 * 3 * 2 without it. Thirty
    // seeds should therefore give well over ten different ones.
    EXPECT_GT(drawn.size(), 10u) << "a random draw";
}

// When three distinct missions cannot be placed, the start still becomes ready with as many as fit
// and logs that once. A solvable catalogue must be solved without the message, however few orders
// work.
TEST_F(DailyMissions, AThinCatalogueStillLetsTheStartFinish) {
    struct Case {
        const char* name;
        std::vector<Entry> catalogue;
        std::size_t missions;
    };
    const std::vector<Case> cases = {
        {"empty", {}, 0},
        {"two entries",
         {{1, "a", "daily_mission_1", 1, 1, 1, 1, 1, 1}, {2, "b", "daily_mission_2", 1, 1, 1, 1, 1, 1}},
         2},
        {"three, none for slot 3",
         {{1, "a", "daily_mission_1", 1, 1, 0, 1, 1, 1},
          {2, "b", "daily_mission_2", 1, 1, 0, 1, 1, 1},
          {3, "c", "daily_mission_3", 1, 1, 0, 1, 1, 1}},
         2},
        // Only one order of the three fills every slot: the draw restarts, then searches.
        {"one way only",
         {{1, "a", "daily_mission_1", 1, 1, 1, 1, 1, 1},
          {2, "b", "daily_mission_2", 1, 1, 0, 1, 1, 1},
          {3, "c", "daily_mission_3", 1, 0, 0, 1, 1, 1}},
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, because the message count below would otherwise include the
        // earlier cases.
        engine::Log::ClearRecent();
        SetCatalogue(c.catalogue);
        Day() = {};
        StartMissionsAt("2026-12-23 12:00:00");
        EXPECT_EQ(missions->GetActiveMissions().size(), c.missions);
        EXPECT_EQ(LogLinesContaining("no three distinct missions"), c.missions == 3 ? 0 : 1);
    }
    // Slot 3 accepts mission 1 alone, which leaves mission 2 for slot 2 and mission 3 for slot 1.
    // A draw that puts mission 1 or 2 in slot 1 cannot be finished.
    EXPECT_EQ(Day().activeDailyMission1, 3);
    EXPECT_EQ(Day().activeDailyMission2, 2);
    EXPECT_EQ(Day().activeDailyMission3, 1);
}

// With two entries one slot stays empty. That must not look like a new player's record on the next
// start, or the redraw would clear the claims and let the same mission pay again.
TEST_F(DailyMissions, AThinCataloguesDaySurvivesARestartWithoutPayingTwice) {
    SetCatalogue({{1, "a", "daily_mission_1", 1, 1, 1, 1, 1, 1}, {2, "b", "daily_mission_2", 1, 1, 1, 1, 1, 1}});
    StartMissionsAt("2026-12-23 12:00:00");
    ASSERT_EQ(ActiveIds().size(), 2u);
    const auto slots = [&] {
        return std::vector<int>{Day().activeDailyMission1, Day().activeDailyMission2, Day().activeDailyMission3};
    };
    // The draw may place the two missions in different slots, so the test remembers the result
    // instead of expecting fixed ids.
    const std::vector<int> drawn = slots();
    missions->RegisterRoundCompleted();
    missions->UpdatePostBingoProgress();
    const int tickets = store->nBingoTickets;
    missions->MissionClaimed(1, 5, {});
    ASSERT_GT(store->nBingoTickets, tickets);
    const int paid = store->nBingoTickets;

    // 18:00 falls in the same day as 12:00, so slots, counter and claim flag have to come back
    // from the record.
    StartMissionsAt("2026-12-23 18:00:00");
    EXPECT_EQ(slots(), drawn) << "the same day keeps its draw";
    EXPECT_EQ(ActiveIds().size(), 2u);
    EXPECT_EQ(Day().dailyRoundsCompleted, 1);
    missions->MissionClaimed(1, 5, {});
    EXPECT_EQ(store->nBingoTickets, paid) << "a claimed mission pays once a day";

    // A catalogue that can fill every slot again draws a full set over a half-empty record.
    SetCatalogue({{1, "a", "daily_mission_1", 1, 1, 1, 1, 1, 1},
                  {2, "b", "daily_mission_2", 1, 1, 1, 1, 1, 1},
                  {3, "c", "daily_mission_3", 1, 1, 1, 1, 1, 1}});
    StartMissionsAt("2026-12-23 19:00:00");
    EXPECT_EQ(ActiveIds().size(), 3u);
}

// Round progress and completion are separate steps: UpdatePostBingoProgress moves currentSteps,
// and MissionsSummaryActivated later marks the missions at their target as completed. Crafted
// pieces and hourly bonuses do both at once.
TEST_F(DailyMissions, ARoundReachesAMissionAndOnlyTheSummaryOrAPieceCompletesIt) {
    SetSlots(1, 2, 3);
    store->dailyMissionsTime = "2026-12-23 09:00:00";
    StartMissionsAt("2026-12-23 12:00:00");
    int listenerCalls = 0;
    missions->SetUpdateHudListener([&] { ++listenerCalls; });

    // After a round: reached, not completed; the summary is due, the claim dot is not.
    for (int i = 0; i < 3; ++i) missions->RegisterRoundCompleted();
    missions->RegisterNewBingo(2);
    missions->UpdatePostBingoProgress();
    EXPECT_EQ(Mission(1).currentSteps, 3);
    // previousSteps keeps the count last seen in the summary, so the move from 0 to 3 is still
    // there to be shown. The difference between the two is what counts as pending progress.
    EXPECT_EQ(Mission(1).previousSteps, 0);
    EXPECT_FALSE(Mission(1).completed);
    EXPECT_EQ(Mission(2).currentSteps, 2);
    EXPECT_TRUE(missions->HasPendingMissionProgress());
    // A claim becomes due through completion, not through reaching the target, so mission 1 at 3
    // of 3 does not count yet.
    EXPECT_FALSE(missions->HasClaimPendingMissions());
    EXPECT_EQ(missions->GetCompletedMissionsCount(), 0);

    // The summary continued: what reached its target is completed, the rest is seen.
    missions->MissionsSummaryActivated();
    EXPECT_TRUE(Mission(1).completed);
    EXPECT_FALSE(Mission(2).completed);
    EXPECT_EQ(Mission(2).previousSteps, 2);
    EXPECT_FALSE(missions->HasPendingMissionProgress());
    EXPECT_TRUE(missions->HasClaimPendingMissions());
    EXPECT_EQ(missions->GetCompletedMissionsCount(), 1);
    EXPECT_EQ(listenerCalls, 0);
    EXPECT_TRUE(EventsNamed("daily_mission_completed").empty()) << "completions through rounds send nothing";

    // A crafted piece, or an hourly bonus, completes what it brings to the target at once.
    SetCatalogue({{1, "Craft", "daily_mission_5", 2, 0, 0, 5, 0, 0},
                  {2, "Bonus", "daily_mission_7", 0, 1, 0, 0, 10, 0},
                  {3, "Daub cells", "daily_mission_3", 0, 0, 40, 0, 0, 15}});
    StartMissionsAt("2026-12-23 12:00:00");
    // The restart made a new manager, so the listener has to be set again.
    missions->SetUpdateHudListener([&] { ++listenerCalls; });
    missions->RegisterPieceCrafted();
    EXPECT_EQ(Mission(1).currentSteps, 1);
    EXPECT_FALSE(Mission(1).completed);
    missions->RegisterPieceCrafted();
    // The third piece goes past the target of 2: the steps stay at 2, and neither the event nor
    // the listener call is repeated.
    missions->RegisterPieceCrafted();
    missions->RegisterHourlyBonusCollected();
    EXPECT_TRUE(Mission(1).completed);
    EXPECT_TRUE(Mission(2).completed);
    EXPECT_EQ(Mission(1).currentSteps, 2);
    // Four registrations bring two missions to their targets, which gives two calls. The first
    // piece, at 1 of 2, does not call the listener.
    EXPECT_EQ(listenerCalls, 2);
    const auto events = EventsNamed("daily_mission_completed");
    ASSERT_EQ(events.size(), 2u) << "one event per mission, only on the step to its target";
    using P = engine::AnalyticsParameter;
    EXPECT_EQ(events[0].parameters, (std::vector<P>{P::Integer("mission_id", 1), P::Integer("ticket_rewards", 5)}));
    EXPECT_EQ(events[1].parameters, (std::vector<P>{P::Integer("mission_id", 2), P::Integer("ticket_rewards", 10)}));
}

// All counters stand at their targets before the start, so each mission is ready to claim at load
// and no round has to be played.
TEST_F(DailyMissions, EachMissionPaysOnceAndTheThirdClaimEarnsOneKey) {
    SetSlots(1, 2, 3);
    Day().dailyRoundsCompleted = 3;
    Day().dailyTotalBingos = 4;
    Day().dailyDaubedCells = 40;
    store->dailyMissionsTime = "2026-12-23 09:00:00";
    StartMissionsAt("2026-12-23 12:00:00");
    const int tickets = store->nBingoTickets;
    int listenerCalls = 0;
    missions->SetUpdateHudListener([&] { ++listenerCalls; });
    struct Claim {
        int id;
        int paid;  // tickets this claim adds
        int keys;  // keys held after it
    };
    int expectedTickets = tickets;
    // The claims run through a repeat, an unknown id and a change of order. Payments of 10, 5 and
    // 15 add up to 30 tickets, and the key comes with the claim that sets the last of the three
    // flags. Repeats after that add neither tickets nor a key.
    for (Claim c : {Claim{2, 10, 0}, Claim{2, 0, 0}, Claim{9, 0, 0}, Claim{1, 5, 0}, Claim{3, 15, 1}, Claim{3, 0, 1},
                    Claim{1, 0, 1}}) {
        SCOPED_TRACE("claim of " + std::to_string(c.id));
        // Lowers the pending flag first, so that its value after the claim tells about this claim
        // and not an earlier one.
        missions->SetDataSubmitted();
        const auto events = EventsNamed("earned_tickets").size();
        const int calls = listenerCalls;
        missions->MissionClaimed(c.id, 5, {100, 200});
        expectedTickets += c.paid;
        EXPECT_EQ(store->nBingoTickets, expectedTickets);
        EXPECT_EQ(Keys(), c.keys);
        EXPECT_EQ(EventsNamed("earned_tickets").size(), events + (c.paid ? 1 : 0));
        EXPECT_EQ(missions->progressSubmitPending, c.paid > 0) << "nothing to send for a claim that paid nothing";
        EXPECT_EQ(listenerCalls, calls + (c.paid ? 1 : 0));
    }
    EXPECT_TRUE(Day().claimed.claimedDailyMission1 && Day().claimed.claimedDailyMission2 &&
                Day().claimed.claimedDailyMission3);
    const auto earned = EventsNamed("earned_tickets");
    using P = engine::AnalyticsParameter;
    EXPECT_EQ(earned.back().parameters,
              (std::vector<P>{P::Text("source", "daily_missions"), P::Integer("amount", 15)}));
    ASSERT_FALSE(display->flights.empty());
    // The second argument of MissionClaimed is the number of icons flown, not the tickets: the
    // last paid claim was worth 15 and still flew 5.
    EXPECT_EQ(display->flights.back().icons, 5);
    EXPECT_FALSE(missions->HasActiveMissions());
    EXPECT_EQ(EventsNamed("key_obtained").size(), 1u);
}

// The reset has to store the new start along with the cleared counters. If the record still held
// the 22nd, the 18:00 start would take the day for over and wipe the three rounds and the claim.
TEST_F(DailyMissions, ARestartAfterALocalResetKeepsTheNewDaysCountersAndClaims) {
    SetSlots(1, 2, 3);
    Day().dailyRoundsCompleted = 3;
    store->dailyMissionsTime = "2026-12-22 09:00:00";
    // Yesterday's day is over: the start resets, and the new day's play follows.
    StartMissionsAt("2026-12-23 12:00:00");
    // This zero matters because the counter returns to 3 below: the later 3 must come from today's
    // rounds, not from yesterday's record.
    EXPECT_EQ(Day().dailyRoundsCompleted, 0);
    missions->RegisterRoundCompleted();
    missions->RegisterRoundCompleted();
    missions->RegisterRoundCompleted();
    missions->UpdatePostBingoProgress();
    missions->MissionClaimed(1, 5, {});
    // Offline: nothing reached the backend, the next start reads the local copy.
    StartMissionsAt("2026-12-23 18:00:00");
    EXPECT_EQ(Text(missions->startTime), "2026-12-23 09:00:00");
    EXPECT_EQ(Day().dailyRoundsCompleted, 3);
    EXPECT_TRUE(Day().claimed.claimedDailyMission1);
    EXPECT_TRUE(Mission(1).claimed);
}

// The clock is moved by hand without frames, as in the background. Returning from a pause
// recomputes at once, while regaining focus waits for the next frame.
TEST_F(DailyMissions, TheRemainingTimeIsRecomputedAfterABackgroundStay) {
    store->dailyMissionsTime = "2026-12-23 09:00:00";
    StartMissionsAt("2026-12-23 12:00:00");
    const float before = missions->missionsRemainingSeconds;
    // From 12:00 to 09:00 the next day is 21 hours; the tolerance of one second leaves room for
    // the frames of the start.
    EXPECT_NEAR(before, 21 * 3600, 1);
    clock->serverTime = clock->serverTime + engine::TimeSpan::FromHours(2);
    missions->OnApplicationPause(false);
    EXPECT_NEAR(missions->missionsRemainingSeconds, 19 * 3600, 1);
    clock->serverTime = clock->serverTime + engine::TimeSpan::FromHours(1);
    missions->OnApplicationFocus(true);
    EXPECT_NEAR(missions->missionsRemainingSeconds, 19 * 3600, 1) << "a frame later";
    engine.Step(0.01f);
    EXPECT_NEAR(missions->missionsRemainingSeconds, 18 * 3600, 1);
    // The day's end passed in the background: the next frame resets.
    clock->serverTime = clock->serverTime + engine::TimeSpan::FromHours(19);
    missions->OnApplicationPause(false);
    engine.Step(0.01f);
    EXPECT_EQ(LogLinesContaining("start missions reset"), 1);
    // The clock now reads 10:00 on the 24th, one hour past the end, yet the new day starts at the
    // 09:00 reset time and not at the moment of the return.
    EXPECT_EQ(Text(missions->startTime), "2026-12-24 09:00:00");
}

}  // namespace
