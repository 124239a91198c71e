/*
 * Fixes when the player data store may write to stored settings or sync with the server, and when
 * it has to wait. A save request is queued and carried out a frame later, and syncs go out only
 * once the player's data is applied, either from a matching local copy in the first frame or
 * through MarkPlayerDataApplied. The tests lay out the settings as an earlier run would have left
 * them, create a store, step frames, and count saves, written keys and sync requests.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/MasterDataSaver.h"
#include "core/PlayerSaveKeys.h"
#include "platform/frame.h"
#include "platform/headless/HeadlessAnalytics.h"
#include "platform/headless/MemoryStoredSettings.h"
#include "platform/services.h"

using namespace engine;

namespace {

class MasterDataSaverTest : public ::testing::Test {
  protected:
    Engine engine;
    engine::MemoryStoredSettings settings;

    void SetUp() override { Services::Set<StoredSettings>(&settings); }
    void TearDown() override { Services::Clear(); }

    // Pass false to act on a store before its first frame, the one in which it looks for a local
    // copy and loads it.
    MasterDataSaver* NewStore(bool runFirstFrame = true) {
        auto* store = engine.CreateObject("MasterDataSaver")->AddComponent<MasterDataSaver>();
        if (runFirstFrame) engine.Step(0.016f);
        return store;
    }
    int Writes(const std::string& key) const {
        return static_cast<int>(std::count(settings.writes.begin(), settings.writes.end(), key));
    }
    // Lays down a copy the store will accept: it has a modification time, and both player ids
    // agree. Tests that need an unusable copy start from this and spoil one key.
    void StoreCopy(int level, int coins) {
        settings.values[PlayerSaveKeys::KEY_LAST_MODIFIED] = std::string("2026-01-01 10:00:00");
        settings.values[PlayerSaveKeys::KEY_USER_PLAYER_ID] = std::string("P1");
        settings.values[PlayerSaveKeys::KEY_NEW_PLAYER_ID] = std::string("P1");
        settings.values[PlayerSaveKeys::KEY_INSTALL_DATE_TIME] = std::string("01/02/2025");
        settings.values[PlayerSaveKeys::KEY_LEVEL] = level;
        settings.values[PlayerSaveKeys::KEY_NCOINS] = coins;
    }
};

TEST_F(MasterDataSaverTest, RequestsOfOneFrameGiveOneWriteOneFrameLaterAndOneSync) {
    MasterDataSaver* store = NewStore();
    store->MarkPlayerDataApplied();
    // Registered only after the first frame and the applied mark, so the recorded calls are those
    // of the save alone.
    HeadlessAnalytics analytics;
    Services::Set<Analytics>(&analytics);
    settings.writes.clear();

    store->nCoins = 321;
    store->saveDataToStoredSettings();
    store->saveDataToStoredSettings();
    store->saveDataToStoredSettings();
    EXPECT_EQ(settings.saves, 0);
    EXPECT_TRUE(settings.writes.empty());

    engine.Step(0.016f);
    EXPECT_EQ(settings.saves, 1);
    EXPECT_EQ(Writes(PlayerSaveKeys::KEY_NCOINS), 1);
    EXPECT_EQ(settings.GetInt(PlayerSaveKeys::KEY_NCOINS), 321);
    // The modification time is the last key of the save, written after the data it vouches for.
    EXPECT_EQ(settings.writes.back(), PlayerSaveKeys::KEY_LAST_MODIFIED);
    EXPECT_EQ(store->syncRequestCount, 1);
    EXPECT_FALSE(store->saveToStoredSettingsQueued);
    // The save's analytics user properties, in order.
    ASSERT_EQ(analytics.calls.size(), 10u);
    EXPECT_EQ(analytics.calls[1], "user_property coins=321");

    engine.Step(0.016f);
    // The queue was emptied by the save, so an idle frame adds neither a write nor a sync.
    EXPECT_EQ(settings.saves, 1);
    EXPECT_EQ(store->syncRequestCount, 1);

    store->saveDataToStoredSettings();  // a later frame gets its own save
    engine.Step(0.016f);
    EXPECT_EQ(settings.saves, 2);
    EXPECT_EQ(store->syncRequestCount, 2);
}

TEST_F(MasterDataSaverTest, FirstRunSavesLocallyButSyncsOnlyAfterTheServerHasAnswered) {
    MasterDataSaver* store = NewStore();
    EXPECT_TRUE(store->firstRun);
    EXPECT_FALSE(store->playerDataApplied);
    store->saveDataToStoredSettings();
    engine.Step(0.016f);
    EXPECT_EQ(settings.saves, 1);
    EXPECT_EQ(store->syncRequestCount, 0);  // a reinstall's server copy may still come with the login
    // The defaults are no copy of the player's: a later start that finds them waits for the server.
    EXPECT_FALSE(settings.HasKey(PlayerSaveKeys::KEY_LAST_MODIFIED));

    store->MarkPlayerDataApplied();
    // The sync held back since the first save goes out at once, without waiting for a frame; the
    // next save then brings the count to two.
    EXPECT_EQ(store->syncRequestCount, 1);
    store->saveDataToStoredSettings();
    engine.Step(0.016f);
    EXPECT_EQ(settings.saves, 2);
    EXPECT_EQ(store->syncRequestCount, 2);
    EXPECT_TRUE(settings.HasKey(PlayerSaveKeys::KEY_LAST_MODIFIED));
}

// The level is raised to at least 1 and coins to at least 0, so 0 becomes 1 and -5 becomes 0.
// Rounds played has no lower limit and is stored as -3.
TEST_F(MasterDataSaverTest, SaveClampsCounters) {
    MasterDataSaver* store = NewStore();
    store->level = 0;
    store->nCoins = -5;
    store->roundsPlayed = -3;
    store->saveDataToStoredSettings();
    engine.Step(0.016f);
    EXPECT_EQ(settings.GetInt(PlayerSaveKeys::KEY_LEVEL), 1);
    EXPECT_EQ(settings.GetInt(PlayerSaveKeys::KEY_NCOINS), 0);
    EXPECT_EQ(settings.GetInt(PlayerSaveKeys::KEY_ROUNDS_PLAYED), -3);
}

TEST_F(MasterDataSaverTest, LocalCopyOfAnEarlierRunIsLoadedAtTheFirstFrame) {
    MasterDataSaver* first = NewStore();
    EXPECT_TRUE(first->firstRun);
    EXPECT_FALSE(first->localDataContainer.has_value());
    // Needed for the second half: a first-run save without applied data leaves out the
    // modification time, and the next store would not take such values as a copy.
    first->MarkPlayerDataApplied();  // the server's copy came in
    first->playerID = "P7";
    first->level = 12;
    first->nGems = 77;
    first->playerUsername = "Ann#1234";
    first->installDate = "03/04/2025";
    first->dailyMissionsData.dailyTotalBingos = 4;
    first->saveDataToStoredSettings();
    engine.Step(0.016f);
    first->object().Destroy();
    // Lets the engine finish destroying the first store before the second one is created and
    // becomes the instance.
    engine.Step(0.016f);

    MasterDataSaver* second = NewStore(false);
    EXPECT_EQ(MasterDataSaver::Instance(), second);
    EXPECT_FALSE(second->playerDataApplied);
    engine.Step(0.016f);
    ASSERT_TRUE(second->localDataContainer.has_value());
    EXPECT_FALSE(second->firstRun);
    EXPECT_TRUE(second->playerDataApplied);
    EXPECT_EQ(second->localDataContainer->level, 12);
    EXPECT_EQ(second->localDataContainer->playerID, "P7");
    EXPECT_EQ(second->level, 12);
    EXPECT_EQ(second->nGems, 77);
    EXPECT_EQ(second->playerUsername, "Ann#1234");
    EXPECT_EQ(second->installDate, "03/04/2025");
    EXPECT_EQ(second->dailyMissionsData.dailyTotalBingos, 4);
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(settings.GetInt("ISNEWPLAYER", -1), 0);
}

// A restore stores the new "NewPlayerID" before any save has written that player's record: the copy
// is still the previous player's, so it is neither taken as the new player's record nor saved as it.
TEST_F(MasterDataSaverTest, CopyBelongsToThePlayerItWasSavedFor) {
    StoreCopy(5, 900);
    // Only the user id is changed, so the new id still says P1. This mismatch is what marks the
    // copy as someone else's.
    settings.values[PlayerSaveKeys::KEY_USER_PLAYER_ID] = std::string("OLD");
    MasterDataSaver* store = NewStore();
    ASSERT_TRUE(store->localDataContainer.has_value());
    // The copy is still read and kept for inspection; it is only not applied, so the store's own
    // fields stay at their defaults, level 1 instead of 5.
    EXPECT_EQ(store->localDataContainer->playerID, "OLD");
    EXPECT_FALSE(store->playerDataApplied);
    EXPECT_EQ(store->level, 1);
    EXPECT_NE(store->nCoins, 900);

    store->saveDataToStoredSettings();
    engine.Step(0.016f);
    engine.Step(0.016f);
    EXPECT_EQ(settings.saves, 0);
    EXPECT_EQ(settings.GetString(PlayerSaveKeys::KEY_USER_PLAYER_ID), "OLD");
}

TEST_F(MasterDataSaverTest, SaveAskedBeforeTheFirstFrameWritesTheLoadedCopyNotTheDefaults) {
    StoreCopy(9, 4321);
    MasterDataSaver* store = NewStore(false);
    // The store still holds defaults at this point. Writing them now would replace level 9 and
    // 4321 coins, so the request is held until the copy is loaded.
    store->saveDataToStoredSettings();
    engine.Step(0.016f);  // first frame: the copy is loaded and the held save scheduled
    engine.Step(0.016f);
    EXPECT_EQ(settings.saves, 1);
    EXPECT_EQ(settings.GetInt(PlayerSaveKeys::KEY_LEVEL), 9);
    EXPECT_EQ(settings.GetInt(PlayerSaveKeys::KEY_NCOINS), 4321);
    EXPECT_EQ(settings.GetString(PlayerSaveKeys::KEY_USER_PLAYER_ID), "P1");
    EXPECT_EQ(settings.GetString(PlayerSaveKeys::KEY_INSTALL_DATE_TIME), "01/02/2025");
    EXPECT_EQ(store->syncRequestCount, 1);
}

// A device with the player's stored data but no copy that can be applied: nothing may be written or sent
// until the server's copy is in place.
struct HeldCase {
    // Becomes part of the generated test name, so it may hold only letters, digits and underscores
    // and must differ between cases.
    const char* name;
    bool unreadableCopy;  // else: only a player id, no saved copy
};

class DefaultsNeverOverwrite : public MasterDataSaverTest, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(DefaultsNeverOverwrite, SavesAndSyncsWaitForThePlayersData) {
    if (GetParam().unreadableCopy) {
        StoreCopy(30, 99999);
        // One unreadable field spoils the whole copy, although level and coins alone could be
        // read; the store does not apply a part of it.
        settings.values[PlayerSaveKeys::KEY_DAILY_MISSIONS_DATA] = std::string("{not json");
    } else {
        settings.values[PlayerSaveKeys::KEY_NEW_PLAYER_ID] = std::string("P1");
        settings.values[PlayerSaveKeys::KEY_NCOINS] = 99999;
    }
    MasterDataSaver* store = NewStore();
    // A known player id is enough to rule out a first run, in which saving defaults locally would
    // be allowed.
    EXPECT_FALSE(store->firstRun);
    EXPECT_FALSE(store->localDataContainer.has_value());
    EXPECT_FALSE(store->playerDataApplied);
    settings.writes.clear();

    store->saveDataToStoredSettings();
    store->SaveUserDataToServer();
    engine.Step(0.016f);
    engine.Step(0.016f);
    EXPECT_EQ(settings.saves, 0);
    EXPECT_TRUE(settings.writes.empty());
    EXPECT_EQ(settings.GetInt(PlayerSaveKeys::KEY_NCOINS), 99999);
    EXPECT_EQ(store->syncRequestCount, 0);

    // The fetch put the server's copy in place.
    store->nCoins = 555;
    // Releases both held requests. The save runs in the next frame and writes 555 over the old
    // 99999, which had to survive until now.
    store->MarkPlayerDataApplied();
    engine.Step(0.016f);
    EXPECT_EQ(settings.saves, 1);
    EXPECT_EQ(settings.GetInt(PlayerSaveKeys::KEY_NCOINS), 555);
    EXPECT_EQ(store->syncRequestCount, 1);  // the held sync and the save's sync are one
}

INSTANTIATE_TEST_SUITE_P(Cases, DefaultsNeverOverwrite,
                         ::testing::Values(HeldCase{"UnreadableCopy", true}, HeldCase{"IdWithoutCopy", false}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// Two syncs asked for while waiting collapse into one, sent straight from MarkPlayerDataApplied.
// No save was requested, so none is made.
TEST_F(MasterDataSaverTest, HeldSyncAloneIsSentOnceDataIsApplied) {
    settings.values[PlayerSaveKeys::KEY_USER_PLAYER_ID] = std::string("P1");
    MasterDataSaver* store = NewStore();
    store->SaveUserDataToServer();
    store->SaveUserDataToServer();
    EXPECT_EQ(store->syncRequestCount, 0);
    store->MarkPlayerDataApplied();
    EXPECT_EQ(store->syncRequestCount, 1);
    EXPECT_EQ(settings.saves, 0);
}

TEST_F(MasterDataSaverTest, EveryNewCopyBecomesTheInstance) {
    MasterDataSaver* a = NewStore();
    MasterDataSaver* b = NewStore();
    EXPECT_EQ(MasterDataSaver::Instance(), b);
    EXPECT_EQ(a->univesalMasterDataSaverObj, a);
    b->object().Destroy();
    engine.Step(0.016f);
    // Destroying the current instance leaves none: the older store is still alive but does not
    // take over again.
    EXPECT_EQ(MasterDataSaver::Instance(), nullptr);
}

}  // namespace
