/*
 * Checks how a player record is written to the key-value settings, read back as a local copy and
 * applied to a live record. Data flows from the record and the save inputs through
 * WritePlayerRecord into settings, then through ReadLocalPlayerData into an optional copy, and
 * from there through ApplyLocalCopy. The last-modified stamp decides whether a copy exists at all,
 * and an unreadable stored record discards the whole copy rather than part of it. Further tests
 * cover the clamping that is done before a save, the analytics properties and a setting that is
 * taken once.
 */
#include <gtest/gtest.h>

#include "core/PlayerRecordStorage.h"
#include "core/PlayerSaveKeys.h"
#include "platform/headless/MemoryStoredSettings.h"
#include "platform/json.h"

namespace {

using K = PlayerSaveKeys;

// Turns a record into JSON so that nested structures can be compared as a whole in one
// expectation, without each needing its own equality operator. A field the conversion leaves out
// would not be compared.
engine::Json AsJson(const auto& record) {
    engine::Json j = record;
    return j;
}

// A record in which every saved field differs from a new store's default.
PlayerDataFields FilledRecord() {
    PlayerDataFields f;
    f.playerID = "98500190D23CB0";
    f.installDate = "2026/01/02 03:04:05";
    f.devIdentifier = "device-1";
    f.playerUsername = "Ann#1234";
    f.avatarIndex = 7;
    f.level = 12;
    f.daubs = 3456;
    f.cardsPlayed = 321;
    f.roundsPlayed = 99;
    f.nXps = 77777;
    f.nGems = 5;
    f.nCoins = 123456;
    f.nBingoTickets = 42;
    f.chestsCollectedCount = 3;
    f.cardBingoed = 55;
    f.selectedCollectionId = "collection_3";
    f.selectedRoom = "fast";
    f.checkedMigrationUI = 1;
    f.privacyPolicyAccepted = "12/24/2026 10:00:00 AM";
    f.bonusConsumeDateTimeAsStr = "2026/12/24 09:00:00";
    // Each transaction is introduced by a dash, so this text stands for two of them; the
    // user-properties test relies on that count.
    f.purchaseInfo = "-t1-t2";
    f.otherDetailsStr = "0-True-0-0-1-2-3-4-0-0-0-0-0-0-0";
    f.dailyMissionsTime = "2026-12-24 00:00:00";
    f.mysteryBoxesTime = "2026-12-21 00:00:00";
    f.chestTreasuresLastResetTime = "2026-12-24 06:00:00";
    f.vgdData.roundsWithoutBingoCount = 4;
    f.vgdData.activeInstanceId = "rounds_without_bingos";
    f.vgdData.guaranteedDaubsRoundsCount = 2;
    f.vgdData.roundsPlayedWith4Cards = 6;
    f.rewardedVideosCountData.freeCoins = 1;
    f.rewardedVideosCountData.playWithPowerups = 2;
    f.rewardedVideosCountData.freeTickets = 3;
    f.freeCoinsTime = "2026/12/24 12:00:00";
    f.playWithPowerupsTime = "2026/12/24 00:00:00";
    f.freeTicketsTime = "2026/12/23 18:30:00";
    f.salesData.welcome_packs = {"2026/12/01 00:00:00", "2026/12/02 00:00:00"};
    f.salesData.daily_bundles = {"2026/12/24 00:00:00", "", "coin_cruise_4.99", "2026/12/24 08:00:00"};
    // The order is voice, music, sound, notifications, vibrations, card swipe. Alternating values
    // expose two settings that are swapped on the way through the store.
    f.settingsData = {true, false, true, false, true, true};
    // Empty entries are slots without a power-up. They must survive the round trip, because
    // dropping them would move "x" to another slot.
    f.powerupsData.selected_powerups = {"bees_powerup", "", "x", "", ""};
    f.powerupsData.unlocked_powerups = {"bees_powerup", "x"};
    // The comma and the brackets are characters that also structure the stored list, so these ids
    // show that reading does not split or trim on them.
    f.surveysData.opened_surveys_ids = {"survey_1", "survey,2", "[s3]"};
    f.updatePendingTournamentPoints = 800;
    f.dailyMissionsData.activeDailyMission1 = 4;
    f.dailyMissionsData.activeDailyMission2 = 5;
    f.dailyMissionsData.activeDailyMission3 = 6;
    f.dailyMissionsData.dailyRoundsCompleted = 1;
    f.dailyMissionsData.dailyTotalBingos = 2;
    f.dailyMissionsData.dailyDaubedCells = 3;
    f.dailyMissionsData.dailyUsedPowerUps = 4;
    f.dailyMissionsData.dailyCraftedPieces = 5;
    f.dailyMissionsData.dailyOpenedChests = 6;
    f.dailyMissionsData.dailyCollectedHourlyBonus = 7;
    f.dailyMissionsData.dailyRoundsWithPowerUps = 8;
    f.dailyMissionsData.dailyRoundsWith4Cards = 9;
    f.dailyMissionsData.claimed = {true, false, true};
    f.dailyMissionsData.dailyMissionsKeys = 3;
    f.rateUsPopupInstance = 2;
    f.rateUsPopupAcceptedTime = "2026/12/20 10:00:00";
    // One collection has pieces and the other has an empty list, so both shapes go through the
    // store.
    f.collectionsProgressData.info.completedCollections = 2;
    f.collectionsProgressData.info.collections_progress = {
        {"collection_1", {{0, "2026/12/01 00:00:00"}, {3, "2026/12/02 00:00:00"}}}, {"collection_2", {}}};
    f.materialsData.info.material_common = 10;
    f.materialsData.info.material_legendary = 1;
    f.materialsData.info.material_unique_collection_50 = 9;
    return f;
}

// The writer takes the power-up lists from these texts, not from the record. They must therefore
// match the lists in FilledRecord, or the round-trip test would fail although saving and loading
// work.
PlayerRecordSaveInputs Inputs() {
    PlayerRecordSaveInputs in;
    in.lastModified = "2026-12-24 10:11:12";
    in.selectedPowerupsText = R"(["bees_powerup","","x","",""])";
    in.unlockedPowerupsText = R"(["bees_powerup","x"])";
    return in;
}

// Writes a filled record, reads it as a copy and applies that copy to a new record. Since the new
// record starts with defaults that differ from the saved values, a field that is lost anywhere
// along the way shows up as a mismatch.
TEST(PlayerRecordStorage, WholeRecordSurvivesSaveAndLoad) {
    const PlayerDataFields saved = FilledRecord();
    engine::MemoryStoredSettings settings;
    WritePlayerRecord(saved, settings, Inputs());

    std::string failure;
    // The failure text is passed along so that a refused copy names its reason in the test output.
    auto copy = ReadLocalPlayerData(settings, &failure);
    ASSERT_TRUE(copy.has_value()) << failure;
    EXPECT_EQ(copy->playerID, saved.playerID);
    EXPECT_EQ(copy->modified, "2026-12-24 10:11:12");

    PlayerDataFields restored;
    ApplyLocalCopy(restored, *copy);

    EXPECT_EQ(restored.playerUsername, saved.playerUsername);
    EXPECT_EQ(restored.avatarIndex, saved.avatarIndex);
    // Pointers to members let one expectation cover all plain integer fields, and the next loop
    // does the same for texts. A newly saved field has to be added here to be covered by the round
    // trip.
    for (auto member :
         {&PlayerDataFields::level, &PlayerDataFields::daubs, &PlayerDataFields::cardsPlayed,
          &PlayerDataFields::roundsPlayed, &PlayerDataFields::nXps, &PlayerDataFields::nGems, &PlayerDataFields::nCoins,
          &PlayerDataFields::nBingoTickets, &PlayerDataFields::chestsCollectedCount, &PlayerDataFields::cardBingoed,
          &PlayerDataFields::checkedMigrationUI, &PlayerDataFields::updatePendingTournamentPoints,
          &PlayerDataFields::rateUsPopupInstance}) {
        EXPECT_EQ(restored.*member, saved.*member);
    }
    for (auto member : {&PlayerDataFields::selectedCollectionId, &PlayerDataFields::selectedRoom,
                        &PlayerDataFields::privacyPolicyAccepted, &PlayerDataFields::bonusConsumeDateTimeAsStr,
                        &PlayerDataFields::purchaseInfo, &PlayerDataFields::otherDetailsStr,
                        &PlayerDataFields::dailyMissionsTime, &PlayerDataFields::mysteryBoxesTime,
                        &PlayerDataFields::chestTreasuresLastResetTime, &PlayerDataFields::rateUsPopupAcceptedTime}) {
        EXPECT_EQ(restored.*member, saved.*member);
    }
    EXPECT_EQ(AsJson(restored.vgdData), AsJson(saved.vgdData));
    EXPECT_EQ(restored.rewardedVideosCountData.freeCoins, 1);
    EXPECT_EQ(restored.rewardedVideosCountData.playWithPowerups, 2);
    // An offline restart keeps the free-ticket views and every cycle start.
    EXPECT_EQ(restored.rewardedVideosCountData.freeTickets, 3);
    EXPECT_EQ(restored.freeCoinsTime, saved.freeCoinsTime);
    EXPECT_EQ(restored.playWithPowerupsTime, saved.playWithPowerupsTime);
    EXPECT_EQ(restored.freeTicketsTime, saved.freeTicketsTime);
    EXPECT_EQ(AsJson(restored.salesData), AsJson(saved.salesData));
    EXPECT_EQ(AsJson(restored.settingsData), AsJson(saved.settingsData));
    EXPECT_EQ(restored.powerupsData.selected_powerups, saved.powerupsData.selected_powerups);
    EXPECT_EQ(restored.powerupsData.unlocked_powerups, saved.powerupsData.unlocked_powerups);
    EXPECT_EQ(restored.surveysData.opened_surveys_ids, saved.surveysData.opened_surveys_ids);
    EXPECT_EQ(AsJson(restored.dailyMissionsData), AsJson(saved.dailyMissionsData));
    EXPECT_EQ(AsJson(restored.collectionsProgressData.info.collections_progress),
              AsJson(saved.collectionsProgressData.info.collections_progress));
    EXPECT_EQ(restored.collectionsProgressData.info.completedCollections, 2);
    EXPECT_EQ(AsJson(restored.materialsData.info), AsJson(saved.materialsData.info));
}

// The stamp has to come last because a store without it counts as having no local copy. A first
// save that is cut short therefore leaves nothing that could be mistaken for a complete record.
TEST(PlayerRecordStorage, WritesInTheSaveOrderWithTheStampLast) {
    engine::MemoryStoredSettings settings;
    WritePlayerRecord(FilledRecord(), settings, Inputs());
    const std::vector<std::string> expected = {"UserPlayerID",
                                               "InstallDateTime",
                                               "deviceid",
                                               "playerUsername",
                                               "playerAvatarId",
                                               "level",
                                               "daubs",
                                               "cardsPlayed",
                                               "roundsPlayed",
                                               "nXps",
                                               "nGems",
                                               "nCoins",
                                               "nBingoTickets",
                                               "chestsCollectedCount",
                                               "cardBingoed",
                                               "selectedCollectionId",
                                               "selectedRoom",
                                               "checkedMigrationUI",
                                               "privacyPolicyAccepted",
                                               "bonusConsumeDateTimeAsStr",
                                               "purchaseInfo",
                                               "otherDetailsStr",
                                               "dailyMissionsTime",
                                               "mysteryBoxesTime",
                                               "chestsCollectedResetTime",
                                               "roundsWithoutBingoCount",
                                               "activeInstanceId",
                                               "guaranteedDaubsRoundsCount",
                                               "roundsPlayedWith4Cards",
                                               "usedRewardVideoCountForFreeCoins",
                                               "usedRewardVideoCountForPlayWithPowerups",
                                               "usedRewardVideoCountForFreeTickets",
                                               "freeCoinsTime",
                                               "playWithPowerupsTime",
                                               "freeTicketsTime",
                                               "specialSalesData",
                                               "gameSettingsVoice",
                                               "gameSettingsMusic",
                                               "gameSettingsSound",
                                               "gameSettingsNotifications",
                                               "gameSettingsVibrations",
                                               "gameSettingsCardSwipe",
                                               "selectedPowerups",
                                               "unlockedPowerups",
                                               "openedSurveysIds",
                                               "updatePendingTournamentPoints",
                                               "dailyMissionsData",
                                               "rateUsPopupInstance",
                                               "rateUsPopupAcceptedTime",
                                               "collectionsData",
                                               "materialsData",
                                               "savedLastModified"};
    // The whole sequence is compared, so a key that is added, dropped, repeated or moved fails the
    // test; a new key belongs in the list above, before the stamp.
    EXPECT_EQ(settings.writes, expected);
    EXPECT_EQ(settings.saves, 0);  // flushing is the caller's step
    // Switches are stored as the integers 0 and 1. The fallback of -1 tells a stored 0 from a key
    // that was not written.
    EXPECT_EQ(settings.GetInt(K::KEY_GAME_SETTINGS_MUSIC, -1), 0);
    EXPECT_EQ(settings.GetInt(K::KEY_GAME_SETTINGS_CARD_SWIPE, -1), 1);
}

// Absent texts mean that the current lists are unknown, not that they are empty. The writer then
// leaves both keys alone: the old selection stays as it was, and the unlocked list is not created.
TEST(PlayerRecordStorage, WithoutPowerUpManagerTheStoredListsStay) {
    engine::MemoryStoredSettings settings;
    settings.SetString(K::KEY_SELECTED_POWERUPS, R"(["old"])");
    PlayerRecordSaveInputs in = Inputs();
    in.selectedPowerupsText.reset();
    in.unlockedPowerupsText.reset();
    WritePlayerRecord(FilledRecord(), settings, in);
    EXPECT_EQ(settings.GetString(K::KEY_SELECTED_POWERUPS), R"(["old"])");
    EXPECT_FALSE(settings.HasKey(K::KEY_UNLOCKED_POWERUPS));
}

// Placed between quotes without escaping, this id would read back as two ids, a and b. The writer
// leaves the key untouched instead, so the list stored earlier remains readable.
TEST(PlayerRecordStorage, SurveyIdWithQuoteIsNotWrittenCorrupted) {
    engine::MemoryStoredSettings settings;
    settings.SetString(K::KEY_OPENED_SURVEYS_IDS, R"(["survey_1"])");
    PlayerDataFields f = FilledRecord();
    f.surveysData.opened_surveys_ids = {"survey_1", R"(a","b)"};
    WritePlayerRecord(f, settings, Inputs());
    EXPECT_EQ(settings.GetString(K::KEY_OPENED_SURVEYS_IDS), R"(["survey_1"])");
}

// A player id and a level are present, but without the stamp they are not taken for a saved
// record.
TEST(PlayerRecordStorage, NoStampNoLocalCopy) {
    engine::MemoryStoredSettings settings;
    settings.SetString(K::KEY_USER_PLAYER_ID, "ABC");
    settings.SetInt(K::KEY_LEVEL, 5);
    EXPECT_FALSE(ReadLocalPlayerData(settings).has_value());
}

// The copy is the player's it was saved for; "NewPlayerID" only names an earlier version's copy.
TEST(PlayerRecordStorage, PlayerIdIsTheOneTheCopyWasSavedFor) {
    struct Case {
        const char* newId;
        const char* userId;
        const char* expected;
    };
    for (const Case& c : {Case{"NEWID", "OLDID", "OLDID"}, Case{nullptr, "OLDID", "OLDID"},
                          Case{"NEWID", nullptr, "NEWID"}, Case{"", "OLDID", "OLDID"}, Case{nullptr, nullptr, ""}}) {
        engine::MemoryStoredSettings settings;
        settings.SetString(K::KEY_LAST_MODIFIED, "2026-12-24 10:11:12");
        // A null pointer in the table means that the key is not stored at all.
        if (c.newId) settings.SetString(K::KEY_NEW_PLAYER_ID, c.newId);
        if (c.userId) settings.SetString(K::KEY_USER_PLAYER_ID, c.userId);
        auto copy = ReadLocalPlayerData(settings);
        ASSERT_TRUE(copy.has_value());
        EXPECT_EQ(copy->playerID, c.expected) << (c.newId ? c.newId : "none") << "/" << (c.userId ? c.userId : "none");
    }
}

// Pairs each key that holds a JSON record with each bad text. Valid JSON is not enough: null and
// [1,2] parse, yet they are not objects, so they are refused like broken text. A key that is
// missing altogether is a different case and does not prevent a copy, as the test after this one
// shows.
TEST(PlayerRecordStorage, AnUnreadableStoredRecordLeavesNoLocalCopy) {
    for (const char* key :
         {K::KEY_DAILY_MISSIONS_DATA, K::KEY_COLLECTIONS_DATA, K::KEY_MATERIALS_DATA, K::KEY_SPECIAL_SALES_DATA}) {
        for (const char* text : {"{not json", "", "null", "[1,2]"}) {
            // Settings are rebuilt for every pair, so exactly one stored record is bad and the
            // failure can only come from that key.
            engine::MemoryStoredSettings settings;
            WritePlayerRecord(FilledRecord(), settings, Inputs());
            settings.SetString(key, text);
            std::string failure;
            EXPECT_FALSE(ReadLocalPlayerData(settings, &failure).has_value()) << key << " = " << text;
            // The reported reason must contain the name of the offending key.
            EXPECT_NE(failure.find(key), std::string::npos);
        }
    }
}

// Only the stamp and the coins are stored, as if the other keys had not existed when the save was
// made. The copy is still valid, and its numbers without a key read as 0, so the level is 0 and
// not the 1 of a new record.
TEST(PlayerRecordStorage, KeysMissingFromAnOlderSaveKeepTheCopyEmpty) {
    engine::MemoryStoredSettings settings;
    settings.SetString(K::KEY_LAST_MODIFIED, "");
    settings.SetInt(K::KEY_NCOINS, 10);
    auto copy = ReadLocalPlayerData(settings);
    ASSERT_TRUE(copy.has_value());
    EXPECT_EQ(copy->nCoins, 10);
    EXPECT_EQ(copy->level, 0);
    // These flags separate a list that was not stored from one that was stored empty.
    // ApplyLocalCopy needs the difference to keep the live lists, as checked below; without it an
    // old save would wipe the player's power-ups and surveys.
    EXPECT_FALSE(copy->hasSelectedPowerups);
    EXPECT_FALSE(copy->hasOpenedSurveysIds);

    PlayerDataFields live;
    live.powerupsData.selected_powerups = {"bees_powerup"};
    live.surveysData.opened_surveys_ids = {"s"};
    ApplyLocalCopy(live, *copy);
    EXPECT_EQ(live.powerupsData.selected_powerups, std::vector<std::string>{"bees_powerup"});
    EXPECT_EQ(live.surveysData.opened_surveys_ids, std::vector<std::string>{"s"});
}

// The level is raised to at least 1 and the listed counters to at least 0, while values already in
// range pass unchanged. The last two rows show fields that are not clamped: roundsPlayed keeps -4
// and chestsCollectedCount keeps -2.
TEST(PlayerRecordStorage, EnsurePropervaluesClamps) {
    struct Case {
        // A pointer to member names the field under test, so one loop can set it, clamp it and
        // read it back.
        int PlayerDataFields::*field;
        int value;
        int expected;
    };
    using F = PlayerDataFields;
    const Case cases[] = {
        {&F::level, 0, 1},
        {&F::level, -3, 1},
        {&F::level, 1, 1},
        {&F::level, 40, 40},
        {&F::nCoins, -5, 0},
        {&F::nCoins, 5, 5},
        {&F::nGems, -1, 0},
        {&F::nBingoTickets, -1, 0},
        {&F::nXps, -1, 0},
        {&F::cardBingoed, -1, 0},
        {&F::daubs, -1, 0},
        {&F::cardsPlayed, -1, 0},
        {&F::boostsUsed, -1, 0},
        {&F::nKeys, -1, 0},
        {&F::nPowerUps, -1, 0},
        {&F::singleDaub, -1, 0},
        {&F::doubleDaub, -1, 0},
        {&F::instantBingo, -1, 0},
        {&F::coinBoost, -1, 0},
        {&F::doubleXp, -1, 0},
        {&F::treasureChest, -1, 0},
        {&F::roundsPlayed, -4, -4},
        {&F::chestsCollectedCount, -2, -2},
    };
    for (const Case& c : cases) {
        // A new record for each row keeps one row's negative value from reaching the next.
        PlayerDataFields f;
        f.*c.field = c.value;
        f.EnsurePropervalues();
        EXPECT_EQ(f.*c.field, c.expected) << "value " << c.value;
    }
}

// Clamping changes the record itself, so it has to run before the write. The writer stores what it
// is given: level 0 arrives as 1 and coins of -100 as 0, whereas the unclamped roundsPlayed is
// stored as -1.
TEST(PlayerRecordStorage, ClampedValuesAreWhatTheSaveStores) {
    PlayerDataFields f;
    f.level = 0;
    f.nCoins = -100;
    f.roundsPlayed = -1;
    f.EnsurePropervalues();
    engine::MemoryStoredSettings settings;
    WritePlayerRecord(f, settings, {});
    EXPECT_EQ(settings.GetInt(K::KEY_LEVEL), 1);
    EXPECT_EQ(settings.GetInt(K::KEY_NCOINS), 0);
    EXPECT_EQ(settings.GetInt(K::KEY_ROUNDS_PLAYED), -1);
}

// Transactions are counted by their leading dash, so "-a-b" gives 2 and "a" without one gives 0.
// The properties form an ordered list of name and text pairs, beginning with the level and ending
// with the transaction count, which is 2 for the filled record's "-t1-t2".
TEST(PlayerRecordStorage, UserPropertiesAndTransactions) {
    EXPECT_EQ(CountPurchaseTransactions(""), 0);
    EXPECT_EQ(CountPurchaseTransactions("-a-b"), 2);
    EXPECT_EQ(CountPurchaseTransactions("a"), 0);
    auto props = PlayerUserProperties(FilledRecord());
    ASSERT_EQ(props.size(), 10u);
    EXPECT_EQ(props.front(), (std::pair<std::string, std::string>{"level", "12"}));
    EXPECT_EQ(props.back(), (std::pair<std::string, std::string>{"num_transactions", "2"}));
}

// A text that is not a number is ignored and leaves the key absent, so a later valid value can
// still be taken. Once 1 has been stored, the following "0" no longer changes it.
TEST(PlayerRecordStorage, SaveUserIdOnlyWhileUnset) {
    engine::MemoryStoredSettings settings;
    TakeSaveUserId(settings, "x");
    EXPECT_FALSE(settings.HasKey("SaveQRCode"));
    TakeSaveUserId(settings, "1");
    EXPECT_EQ(settings.GetInt("SaveQRCode"), 1);
    TakeSaveUserId(settings, "0");
    EXPECT_EQ(settings.GetInt("SaveQRCode"), 1);
}

}  // namespace
