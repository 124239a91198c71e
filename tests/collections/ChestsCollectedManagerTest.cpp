// The daily chest limit on a stepped server clock: where a cycle starts and ends, where its start comes
// from, resets at start-up and from the countdown, and the count against the limit.
#include "collections/ChestLimitFixture.h"
#include "collections/ChestsCollectedManager.h"
#include "core/PlayerLevelManager.h"
#include "core/PlayerSaveKeys.h"
#include "core/ServerDataDownloader.h"
#include "core/ServerTimeManager.h"

namespace {

using ChestLimit = ChestLimitFixture;

// Starts the daily limit at chosen server times and checks where its cycle begins and ends, and
// when the count goes back to zero. The start can come from an earlier key in the stored settings,
// from the player's record or from the last reset time of day. A test therefore sets the key, the
// record and the gameplay settings before StartAt, which adds the manager and waits until it is
// ready. To start again within one test, the old manager is destroyed and a frame is stepped
// before the next one is added. The pending flags show what waits to be sent.
TEST_F(ChestLimit, FreshCycleStartsAtTheLastResetTimeOfDay) {
    struct Case {
        const char* reset;
        const char* start;
        const char* next;
    };
    // At 15:00 an 18:00 reset has not come yet today, so that cycle began yesterday at 18:00. An
    // unreadable time counts as midnight.
    for (Case c : {Case{"00:00:00", "2025/03/10 00:00:00", "2025/03/11 00:00:00"},
                   Case{"18:00:00", "2025/03/09 18:00:00", "2025/03/10 18:00:00"},
                   Case{"not a time", "2025/03/10 00:00:00", "2025/03/11 00:00:00"}}) {
        SCOPED_TRACE(c.reset);
        if (chests) {
            chests->object().Destroy();
            engine.Step(0.016f);
        }
        // The pass before wrote its own start into the record; left there, it would be taken up
        // instead of a fresh cycle.
        store->chestTreasuresLastResetTime.clear();
        gameplay.chest_collected_reset_time = c.reset;
        StartAt("2025/03/10 15:00:00");
        EXPECT_EQ(Start(), c.start);
        EXPECT_EQ(Reset(), c.next);
        EXPECT_TRUE(chests->chestTimeResetSubmitPending);
        EXPECT_EQ(store->chestTreasuresLastResetTime, chests->GetCycleStartTimeString());
        EXPECT_EQ(chests->maxChestsPerDay, 10);
    }
    EXPECT_TRUE(engine::Log::Contains("chest_collected_reset_time \"not a time\""));
    EXPECT_EQ(EventsNamed("sf5_chest_treasures_initialized").size(), 3u);
    // The record's text uses dashes, while Start() and Reset() print the server clock's format
    // with slashes.
    EXPECT_EQ(chests->GetCycleStartTimeString(), "2025-03-10 00:00:00");
}

TEST_F(ChestLimit, StoredStartIsValidatedToItsResetTimeAndSentOnlyWhenItChanged) {
    // 13:27 is not a reset time, so the start moves back to that day's midnight. It then differs
    // from the record and is marked for sending.
    store->chestTreasuresLastResetTime = "2025-03-10 13:27:00";
    StartAt("2025/03/10 18:00:00");
    EXPECT_EQ(Start(), "2025/03/10 00:00:00");
    EXPECT_TRUE(chests->chestTimeResetSubmitPending);
    EXPECT_TRUE(engine::Log::Contains("Validated start time: 2025/03/10 00:00:00"));

    chests->chestTimeResetSubmitPending = false;  // as the player update that took it
    chests->object().Destroy();
    engine.Step(0.016f);
    store->chestsCollectedCount = 4;
    StartAt("2025/03/10 19:00:00");  // the record now holds the validated start
    EXPECT_EQ(Start(), "2025/03/10 00:00:00");
    EXPECT_FALSE(chests->chestTimeResetSubmitPending);
    EXPECT_EQ(store->chestsCollectedCount, 4);
}

TEST_F(ChestLimit, EndedOrFutureCyclesStartAfresh) {
    struct Case {
        const char* stored;
        bool resets;
    };
    // The cycle from 8 March ended on the 9th, so its count of 7 is cleared. A start in the future
    // or an unreadable one proves no ended cycle: the start is replaced but the count stays.
    for (Case c : {Case{"2025-03-08 00:00:00", true}, Case{"2025-03-12 00:00:00", false}, Case{"yesterday", false}}) {
        SCOPED_TRACE(c.stored);
        if (chests) {
            chests->object().Destroy();
            engine.Step(0.016f);
        }
        // Set again on each pass, because the first case leaves the count at 0.
        store->chestsCollectedCount = 7;
        store->chestTreasuresLastResetTime = c.stored;
        StartAt("2025/03/10 15:00:00");
        EXPECT_EQ(Start(), "2025/03/10 00:00:00");
        EXPECT_EQ(Reset(), "2025/03/11 00:00:00");
        EXPECT_EQ(store->chestsCollectedCount, c.resets ? 0 : 7);
    }
    EXPECT_TRUE(engine::Log::Contains("error parsing Chests Collected reset time from server"));
    EXPECT_TRUE(engine::Log::Contains("is after now"));
}

TEST_F(ChestLimit, EarlierKeyWinsOnceAndIsDeleted) {
    settings.SetString(ChestsCollectedManager::SAVED_LAST_RESET_TIME_KEY, "2025/03/10 00:00:00");
    // The record disagrees on purpose. A cycle from 9 March would have ended by 15:00 on the 10th
    // and cleared the count, so the 5 that remains shows that the key was used.
    store->chestTreasuresLastResetTime = "2025-03-09 00:00:00";
    store->chestsCollectedCount = 5;
    StartAt("2025/03/10 15:00:00");
    EXPECT_EQ(Start(), "2025/03/10 00:00:00");
    EXPECT_EQ(store->chestsCollectedCount, 5);
    EXPECT_FALSE(settings.HasKey(ChestsCollectedManager::SAVED_LAST_RESET_TIME_KEY));
    EXPECT_TRUE(chests->chestTimeResetSubmitPending);
    EXPECT_EQ(store->chestTreasuresLastResetTime, "2025-03-10 00:00:00");
    EXPECT_TRUE(engine::Log::Contains("SAVED_LAST_RESET_TIME_KEY: 2025/03/10 00:00:00"));

    // An unreadable earlier key is dropped for a fresh start.
    chests->object().Destroy();
    engine.Step(0.016f);
    settings.SetString(ChestsCollectedManager::SAVED_LAST_RESET_TIME_KEY, "garbage");
    StartAt("2025/03/12 15:00:00");
    EXPECT_EQ(Start(), "2025/03/12 00:00:00");
    EXPECT_FALSE(settings.HasKey(ChestsCollectedManager::SAVED_LAST_RESET_TIME_KEY));
}

TEST_F(ChestLimit, CountdownResetsOnTheFirstTickPastTheEnd) {
    store->chestTreasuresLastResetTime = "2025-03-09 00:00:00";
    store->chestsCollectedCount = 10;
    StartAt("2025/03/10 00:00:00");
    EXPECT_EQ(store->chestsCollectedCount, 10) << "the cycle ends exactly now";
    int resets = 0;
    // Registered after the start, so it counts just the resets made by the countdown.
    chests->SetOnResetCallback([&] { ++resets; });
    // Cleared so that the true values checked below can come from the countdown's reset alone.
    chests->chestCountSubmitPending = chests->chestTimeResetSubmitPending = false;
    // Moves the clock to 00:00:01, one second past the end; at exactly 00:00:00 the old cycle
    // still held.
    Frame(1);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(store->chestsCollectedCount, 0);
    EXPECT_EQ(Start(), "2025/03/10 00:00:00");
    EXPECT_EQ(Reset(), "2025/03/11 00:00:00");
    EXPECT_TRUE(chests->chestCountSubmitPending && chests->chestTimeResetSubmitPending);
    EXPECT_TRUE(chests->CanCollectChests());
    EXPECT_TRUE(store->saveToStoredSettingsQueued);
}

TEST_F(ChestLimit, CountdownTakesEveryWholeSecondOfALongFrame) {
    gameplay.chest_collected_reset_time = "09:00:00";
    StartAt("2025/03/10 12:00:00");
    // From 12:00 to 09:00 the next day is 21 hours, and half a second does not change the text.
    // After the next frame 5.5 seconds have passed, of which five whole ones are taken off.
    Frame(0.5f);
    EXPECT_EQ(chests->GetCountdownString(), "Resets in 21h 00m 00s");
    Frame(5);
    EXPECT_EQ(chests->GetCountdownString(), "Resets in 20h 59m 55s");
    // Back from the background the countdown is read from the clock again.
    clock->serverTime = At("2025/03/11 08:00:00");
    chests->OnApplicationFocus(true);
    EXPECT_EQ(chests->GetCountdownString(), "Resets in 1h 00m 00s");
}

TEST_F(ChestLimit, ChestsAreCountedAgainstTheLimit) {
    StartAt("2025/03/10 15:00:00");
    store->chestsCollectedCount = 8;
    // The store keeps the true sum, 8 + 3 = 11, while GetCollectedChestCount stops at the limit of
    // 10. The event's 3/10 is the number of chests just opened against the limit, not the total.
    chests->SetOpenedChests(3);
    EXPECT_EQ(store->chestsCollectedCount, 11);
    EXPECT_EQ(chests->GetCollectedChestCount(), 10);
    EXPECT_FALSE(chests->CanCollectChests());
    EXPECT_TRUE(chests->chestCountSubmitPending);
    const auto events = EventsNamed("chest_limit_reached");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].parameters,
              std::vector<engine::AnalyticsParameter>{engine::AnalyticsParameter::Text("amount", "3/10")});
    // The local copy is written during a frame, not by SetOpenedChests itself, and it holds the
    // uncapped 11.
    engine.Step(0.016f);
    EXPECT_EQ(settings.GetInt(PlayerSaveKeys::KEY_CHESTS_COLLECTED_COUNT), 11);
}

TEST_F(ChestLimit, RestartWithoutTheBackendKeepsTheCycleAndItsCount) {
    StartAt("2025/03/10 15:00:00");
    chests->SetOpenedChests(4);
    // The frame writes the local copy; without it the new store further down would have nothing to
    // read.
    engine.Step(0.016f);
    EXPECT_EQ(settings.GetString(PlayerSaveKeys::KEY_CHESTS_COLLECTED_RESET_TIME), "2025-03-10 00:00:00");

    // A new run: a new store reads the local copy, a new limit starts from it.
    chests->object().Destroy();
    store->object().Destroy();
    engine.Step(0.016f);
    // The fixture's pointer has to be replaced because the old store is destroyed. The step after
    // it lets the new store load its data before the limit starts from it.
    store = Add<MasterDataSaver>("MasterDataSaver");
    engine.Step(0.016f);
    StartAt("2025/03/10 16:00:00");
    EXPECT_EQ(store->chestsCollectedCount, 4);
    EXPECT_EQ(Start(), "2025/03/10 00:00:00");
    // 16:00 lies in the same cycle, so the validated start equals the stored one and there is
    // nothing to send.
    EXPECT_FALSE(chests->chestTimeResetSubmitPending);
}

TEST_F(ChestLimit, DevelopmentCycleLastsItsMinutesFromTheValidatedStart) {
    gameplay.development_mode = true;
    StartAt("2025/03/10 15:00:00");
    EXPECT_EQ(Start(), "2025/03/10 00:00:00");
    EXPECT_EQ(Reset(), "2025/03/11 00:00:00");
}

TEST(ChestLimitCountdown, Texts) {
    struct Case {
        float seconds;
        const char* text;
    };
    // 90061 is 86400 + 3600 + 60 + 1. The day appears from 86400 seconds on and the hour is then
    // padded to two digits; at 86399 there is no day part. A negative rest reads as zero.
    for (Case c : {Case{90061, "Resets in 1d 01h 01m 01s"}, Case{3725, "Resets in 1h 02m 05s"},
                   Case{86400, "Resets in 1d 00h 00m 00s"}, Case{86399, "Resets in 23h 59m 59s"},
                   Case{0, "Resets in 0h 00m 00s"}, Case{-3, "Resets in 0h 00m 00s"}})
        EXPECT_EQ(ChestsCollectedManager::CountdownText(c.seconds), c.text) << c.seconds;
}

}  // namespace
