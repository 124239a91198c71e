/*
 * Checks the player record itself and the conversions that feed it, from number and date texts to
 * server replies. JSON is parsed into reply structures first, and the apply functions then copy
 * those into a live record, refusing a reply without a player id and keeping live values where a
 * text is not a number. Several small values share one dash-separated text inside the record, so
 * the tests watch that changing one slot leaves its neighbours in place. Sums and parsed numbers
 * stop at the int range and do not wrap.
 */
#include <gtest/gtest.h>

#include <climits>

#include "core/CollectionsProgressData.h"
#include "core/PlayerDataFields.h"
#include "core/RequestResponse.h"
#include "core/SaturatingMath.h"
#include "core/UserMaterialsData.h"
#include "core/UserRequest.h"
#include "platform/json.h"

namespace {

// Signed overflow is undefined in C++, so the sum must be limited before it leaves the range:
// 2000000000 twice would be 4000000000 and gives INT_MAX. Operands at opposite ends still add
// exactly, to -1.
TEST(SaturatingMath, AddStopsAtTheIntRange) {
    struct Case {
        int a, b, expected;
    };
    const Case cases[] = {
        {1, 2, 3},
        {INT_MAX, 1, INT_MAX},
        {INT_MAX - 5, 100, INT_MAX},
        {INT_MIN, -1, INT_MIN},
        {-5, INT_MIN, INT_MIN},
        {INT_MAX, INT_MIN, -1},
        {2000000000, 2000000000, INT_MAX},
    };
    for (const Case& c : cases) EXPECT_EQ(SaturatingAdd(c.a, c.b), c.expected) << c.a << " + " << c.b;
}

// A new record and a reset one are not the same: the reset gives 2000 coins and no doubleXp, where
// a new record starts with 2100 and 3. Code that resets a record must not expect the constructor's
// values.
TEST(PlayerRecord, NewStoreDefaults) {
    PlayerDataFields f;
    EXPECT_EQ(f.level, 1);
    EXPECT_EQ(f.nGems, 50);
    EXPECT_EQ(f.nCoins, 2100);
    EXPECT_EQ(f.nBingoTickets, 100);
    EXPECT_EQ(f.doubleXp, 3);
    EXPECT_EQ(f.otherDetailsStr, "0-0-0-0-0-0-0-0-0-0-0-0-0-0-0");
    EXPECT_TRUE(f.ERROR_DEBUGGER_ENABLED);
    EXPECT_FALSE(f.localDataContainer.has_value());

    f.resetAllDataToDefaultValue();
    EXPECT_EQ(f.nCoins, 2000);
    EXPECT_EQ(f.doubleXp, 0);
    EXPECT_EQ(f.bonusConsumeDateTimeAsStr, "2/22/2016 2:22:22 PM");
}

// The text holds fifteen slots, counted from 0. Rate-us index n lives in slot 4 + n, so index 2
// changes slot 6. Index 4 is out of range: reading it gives 0 and writing it leaves the text
// unchanged.
TEST(PlayerRecord, OtherDetailsSlots) {
    PlayerDataFields f;
    f.SetRateusData(2, 5);
    EXPECT_EQ(f.otherDetailsStr, "0-0-0-0-0-0-5-0-0-0-0-0-0-0-0");
    EXPECT_EQ(f.GetRateusData(2), 5);
    EXPECT_EQ(f.GetRateusData(4), 0);
    f.SetRateusData(4, 9);
    EXPECT_EQ(f.otherDetailsStr, "0-0-0-0-0-0-5-0-0-0-0-0-0-0-0");

    EXPECT_FALSE(f.IsLimitedAwardClaimed());
    // Asking whether the award is claimed also normalises the slot, whose default "0" has become
    // "False" by now, so that query modifies the record.
    EXPECT_EQ(f.GetOtherDetails(1), "False");
    f.SetLimitedAwardClaimed(true);
    EXPECT_TRUE(f.IsLimitedAwardClaimed());

    // A negative number would hold the separator and shift every later slot.
    f.SetRateusData(0, -3);
    EXPECT_EQ(f.GetRateusData(0), 0);
    EXPECT_EQ(f.GetRateusData(2), 5);
}

// The format has no leading zeros in month, day or hour, and midnight and noon both show as 12. It
// contains no dash, so a date fits into a slot without disturbing the next one.
TEST(PlayerRecord, LimitedRoomStartDate) {
    using namespace std::chrono;
    const sys_seconds date = sys_days{2016y / 2 / 22} + 14h + 22min + 22s;
    EXPECT_EQ(FormatInvariantDateTime(date), "2/22/2016 2:22:22 PM");
    EXPECT_EQ(FormatInvariantDateTime(sys_days{2026y / 12 / 1} + 5s), "12/1/2026 12:00:05 AM");
    EXPECT_EQ(FormatInvariantDateTime(sys_days{2026y / 12 / 1} + 12h), "12/1/2026 12:00:00 PM");

    PlayerDataFields f;
    f.SetLimitedRoomStartDate(date);
    EXPECT_EQ(f.GetOtherDetails(0), "2/22/2016 2:22:22 PM");
    EXPECT_EQ(f.GetOtherDetails(1), "0");
    EXPECT_EQ(f.GetLimitedRoomStartDate(), date);

    EXPECT_EQ(ParseInvariantDateTime("12/1/2026 12:00:05 AM"), sys_days{2026y / 12 / 1} + 5s);
    // Without an AM or PM mark the hour is read on the 24-hour clock; with a mark, an hour of 13
    // is refused. Impossible days and dates without a time are refused too.
    EXPECT_EQ(ParseInvariantDateTime("2/22/2016 14:22:22"), date);
    for (const char* bad : {"0", "", "2/30/2016 1:00:00 PM", "2/22/2016 13:00:00 PM", "2/22/2016"}) {
        EXPECT_FALSE(ParseInvariantDateTime(bad).has_value()) << bad;
    }

    // The default slot is no date: a year from now.
    PlayerDataFields fresh;
    // The clock is read once here and again inside the call, hence a range instead of equality.
    // Rounding down to whole seconds keeps the lower bound valid.
    const auto before = floor<seconds>(system_clock::now());
    const auto fallback = fresh.GetLimitedRoomStartDate();
    EXPECT_GE(fallback, AddOneYear(before));
    EXPECT_LE(fallback, AddOneYear(before) + 5s);
    // The 29th of February has no counterpart in 2025 and falls back to the 28th; the time of day
    // is kept.
    EXPECT_EQ(AddOneYear(sys_days{2024y / 2 / 29} + 1h), sys_days{2025y / 2 / 28} + 1h);
}

// Slots missing from a short text must yield a substitute instead of reading past the end: slot 7
// gives "0", but the last slot, 14, gives an empty text.
TEST(PlayerRecord, ShortenedOtherDetailsDoNotBreak) {
    PlayerDataFields f;
    f.otherDetailsStr = "";
    EXPECT_EQ(f.GetRateusData(3), 0);
    EXPECT_EQ(f.GetOtherDetails(7), "0");
    EXPECT_EQ(f.GetOtherDetails(14), "");
    EXPECT_FALSE(f.IsLimitedAwardClaimed());
}

// The number must be spelled exactly as in the 50 known names: a leading zero, a sign or a
// trailing space makes the name unknown. Unknown names are ignored when adding and count as 0 when
// read. Negative amounts subtract, so 2 and -1 leave 1, and large sums stop at INT_MAX.
TEST(PlayerRecord, UniqueMaterialsOnlyForCollections1To50) {
    UserMaterialsData m;
    m.AddUniqueMaterials("collection_1", 4);
    m.AddUniqueMaterials("collection_50", 2);
    m.AddUniqueMaterials("collection_50", -1);
    for (const char* other :
         {"collection_0", "collection_51", "collection_03", "collection_", "collection_+3", "collection_3 ", "3", ""}) {
        m.AddUniqueMaterials(other, 100);
        EXPECT_EQ(m.GetUniqueMaterialsCount(other), 0) << other;
    }
    EXPECT_EQ(m.info.material_unique_collection_1, 4);
    EXPECT_EQ(m.info.material_unique_collection_3, 0);
    EXPECT_EQ(m.GetUniqueMaterialsCount("collection_50"), 1);

    m.AddUniqueMaterials("collection_1", INT_MAX);
    EXPECT_EQ(m.GetUniqueMaterialsCount("collection_1"), INT_MAX);
}

// A count may arrive as a number or as a text such as "2"; keys the reply lacks stay 0.
TEST(PlayerRecord, MaterialsReplyWithMissingKeysLeavesZeros) {
    UserMaterialsData m;
    ASSERT_TRUE(engine::json::FromText(
        R"({"status":200,"info":{"material_common":3,"material_unique_collection_7":"2","modified":"m"}})", m));
    EXPECT_EQ(m.info.material_common, 3);
    EXPECT_EQ(m.GetUniqueMaterialsCount("collection_7"), 2);
    EXPECT_EQ(m.GetUniqueMaterialsCount("collection_8"), 0);
    EXPECT_EQ(m.info.material_rare, 0);
}

// The indices keep the order in which the pieces are stored and are not sorted.
TEST(PlayerRecord, ToIndexList) {
    CollectionsProgress empty;
    EXPECT_TRUE(empty.ToIndexList().empty());
    CollectionsProgress p{"collection_1", {{4, "a"}, {1, "b"}, {9, "c"}}};
    EXPECT_EQ(p.ToIndexList(), (std::vector<int>{4, 1, 9}));
}

// Counters may arrive as texts: surrounding spaces are skipped, so " 300 " gives 300, and
// 99999999999 is limited to INT_MAX. Switches missing from the reply, such as music, become false.
TEST(PlayerRecord, ServerRecordIsCopiedWithCountersFromTexts) {
    UserRequest reply;
    ASSERT_TRUE(engine::json::FromText(R"({"status":200,"message":"ok","info":{
        "playerID":"ABC","level":"7","cardBingoed":"12","daubs":" 300 ","cardsPlayed":"x","nXps":"99999999999",
        "roundsPlayed":4,"payer":true,"updatedQuorrin":"null","checkedMigrationUI":1,
        "rateUsPopup":{"accepted":"t","activeId":3},
        "vgd":{"roundsPlayedWith4Cards":2,"activeInstanceId":"none","variableDaubSpeedActive":true},
        "gameSettings":{"voice":true,"vibaration":true},
        "powerups":{"unlocked_powerups":["bees_powerup"],"selected_powerups":["bees_powerup","","","",""]},
        "surveys":{"opened_surveys_ids":["s1"]},"otherDetailsStr":"1-1-1","modified":"m"}})",
                                       reply));
    PlayerDataFields f;
    // A value other than the default proves that the unreadable "x" leaves the live number alone.
    f.cardsPlayed = 5;
    ASSERT_TRUE(ApplyServerPlayerRecord(f, reply.info));
    EXPECT_EQ(f.level, 7);
    EXPECT_EQ(f.cardBingoed, 12);
    EXPECT_EQ(f.daubs, 300);
    EXPECT_EQ(f.cardsPlayed, 5);  // not a number: the live value stays
    EXPECT_EQ(f.nXps, INT_MAX);
    EXPECT_EQ(f.roundsPlayed, 4);
    EXPECT_TRUE(f.payer);
    EXPECT_EQ(f.rateUsPopupInstance, 3);
    EXPECT_EQ(f.rateUsPopupAcceptedTime, "t");
    EXPECT_TRUE(f.vgdData.variableDaubSpeedActive);
    EXPECT_TRUE(f.settingsData.vibaration);
    EXPECT_FALSE(f.settingsData.music);
    EXPECT_EQ(f.powerupsData.selected_powerups.size(), 5u);
    EXPECT_EQ(f.otherDetailsStr, "0-0-0-0-0-0-0-0-0-0-0-0-0-0-0");  // the server's text is not taken
    EXPECT_TRUE(IsMigrationPending(f));

    PlayerDataFields untouched;
    // Without a player id the reply is refused as a whole, and the false result tells the caller
    // that the record was not changed.
    reply.info.playerID.clear();
    EXPECT_FALSE(ApplyServerPlayerRecord(untouched, reply.info));
    EXPECT_EQ(untouched.level, 1);
}

TEST(PlayerRecord, ScoreAndMissionsNeedAPlayerId) {
    PlayerDataFields f;
    // The fields are filled by position: the second text ends up as gems and the fourth as
    // tickets.
    ScoreFetch score{"", "1", "2", "3", "", "", "", "", "", "", ""};
    EXPECT_FALSE(ApplyServerScore(f, score));
    EXPECT_EQ(f.nCoins, 2100);
    score.playerID = "ABC";
    // A count without a number in it is skipped while the others are applied, so the coins keep
    // their 2100.
    score.nCoins = "";
    EXPECT_TRUE(ApplyServerScore(f, score));
    EXPECT_EQ(f.nGems, 1);
    EXPECT_EQ(f.nCoins, 2100);
    EXPECT_EQ(f.nBingoTickets, 3);

    PlayerDailyMissionsData missions;
    missions.activeDailyMission2 = 8;
    missions.dailyMissionsKeys = 4;
    missions.claimed.claimedDailyMission3 = true;
    EXPECT_FALSE(ApplyServerDailyMissions(f, missions));
    missions.playerID = "ABC";
    EXPECT_TRUE(ApplyServerDailyMissions(f, missions));
    EXPECT_EQ(f.dailyMissionsData.activeDailyMission2, 8);
    EXPECT_EQ(f.dailyMissionsData.dailyMissionsKeys, 4);
    EXPECT_TRUE(f.dailyMissionsData.claimed.claimedDailyMission3);
}

// The whole text must be one number with an optional sign, apart from surrounding blanks; "12a"
// and "1.5" fail. A number beyond the range is still a success and is limited, even when it has
// too many digits for 64 bits.
TEST(PlayerRecord, ParseInt32Text) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    };
    const Case cases[] = {{"12", true, 12},
                          {"-4", true, -4},
                          {"+4", true, 4},
                          {" 7\t", true, 7},
                          {"", false, 0},
                          {"-", false, 0},
                          {"1.5", false, 0},
                          {"12a", false, 0},
                          {"3000000000", true, INT_MAX},
                          {"-3000000000", true, INT_MIN},
                          {"99999999999999999999999", true, INT_MAX}};
    for (const Case& c : cases) {
        int v = 0;
        EXPECT_EQ(ParseInt32Text(c.text, v), c.ok) << c.text;
        // The output is compared only after success, so its content after a failed parse is left
        // open.
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

// The outer and inner stamps share a name but are separate fields, and neither may overwrite the
// other.
TEST(PlayerRecord, GenericReplyCarriesBothStamps) {
    RequestResponse r;
    ASSERT_TRUE(engine::json::FromText(R"({"status":400,"modified":"top","info":{"modified":"inner"}})", r));
    EXPECT_EQ(r.status, 400);
    EXPECT_EQ(r.modified, "top");
    EXPECT_EQ(r.info.modified, "inner");
}

}  // namespace
