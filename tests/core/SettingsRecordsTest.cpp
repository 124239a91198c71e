// Reading settings texts into records: defaults for missing keys, the cache form, unknown ids.
#include <gtest/gtest.h>

#include "core/SettingsRecords.h"

namespace {

// Turns JSON texts into settings records and checks what is kept, defaulted or refused.
// ParseSettingsRecord reads one record type directly, while SettingsRecords picks the record by
// id. Load expects the cache form, in which a list is wrapped in an object under its id, and
// LoadDownloaded takes the text in the backend's shape. A refused text makes the call return false
// and leaves that record empty, and the last test holds the values to their allowed ranges.
TEST(SettingsRecords, MissingKeysKeepDefaults) {
    auto gameplay = ParseSettingsRecord<GameplayData>(R"({"total_ball_calls": 40, "variable_guaranteed_daubs": {},
        "powerups_data": {"powerups": [{"powerup_Id": "bees_powerup"}]}})");
    ASSERT_TRUE(gameplay);
    EXPECT_EQ(gameplay->total_ball_calls, 40);
    EXPECT_EQ(gameplay->card_guaranteed_numbers, 0);
    EXPECT_FALSE(gameplay->development_mode);
    EXPECT_TRUE(gameplay->base_url.empty());
    // An empty object still yields 7 and 5, since these members have defaults of their own other
    // than zero.
    EXPECT_EQ(gameplay->variable_guaranteed_daubs.offlineMinutesNumber, 7);
    EXPECT_EQ(gameplay->variable_guaranteed_daubs.roundsWithoutBingosNumber, 5);
    ASSERT_EQ(gameplay->powerups_data.powerups.size(), 1u);
    EXPECT_EQ(gameplay->powerups_data.powerups[0].daub_power, 0.0);
    EXPECT_TRUE(gameplay->debugger_allowed_players.players_usernames.empty());

    // The flag arrives as the number 1 and counts as true, and a null limit is treated like a
    // missing key and stays 0.
    auto ads = ParseSettingsRecord<AdsData>(R"({"enabled": 1, "ads_limit": null})");
    ASSERT_TRUE(ads);
    EXPECT_TRUE(ads->IsEnabled());
    EXPECT_FALSE(ads->IsAvailableForPayers());
    EXPECT_EQ(ads->ads_limit, 0);
}

// Some members are worked out at run time, so a file that carries them must not be able to set
// them: updatedToday stays false although the text says true.
TEST(SettingsRecords, DerivedFieldsAreNotTakenFromTheFile) {
    auto xp = ParseSettingsRecord<XpLevelVariablesData>(R"({"xp_base": 100, "updatedToday": true})");
    ASSERT_TRUE(xp);
    EXPECT_EQ(xp->xp_base, 100);
    EXPECT_FALSE(xp->updatedToday);
    // Parsing does not run Init, so the speed list stays empty even with a usable text beside it.
    // The raw string needs its own delimiter because the text contains a closing bracket followed
    // by a quote, which would end a plain one early.
    auto speed = ParseSettingsRecord<VariableDaubSpeedData>(
        R"x({"roundsSpeedValues": ["(1,5)"], "roundsSpeed": [{"roundNumber": 9, "daubSpeed": 1}]})x");
    ASSERT_TRUE(speed);
    EXPECT_TRUE(speed->roundsSpeed.empty());
}

TEST(SettingsRecords, ListShapedFilesAreWrappedUnderTheirId) {
    // Wrapping turns a bare array into an object keyed by the id, while a text that is already an
    // object passes through unchanged.
    EXPECT_EQ(SettingsIds::CacheText("coin_bet", "[10,20]"), R"({"coin_bet":[10,20]})");
    EXPECT_EQ(SettingsIds::CacheText("gameplay", R"({"a":1})"), R"({"a":1})");
    SettingsRecords records;
    ASSERT_TRUE(records.Load("coin_bet", R"({"coin_bet":[10,20]})"));
    EXPECT_EQ(records.betCoinsData->coin_bet, (std::vector<int>{10, 20}));
    // The same kind of list is given here as a bare array, which LoadDownloaded accepts without
    // the caller wrapping it.
    ASSERT_TRUE(records.LoadDownloaded("chance_bet", R"([{"chance_Id":1,"betTier":2,"chance":{"wooden":1}}])"));
    EXPECT_EQ(records.chanceBetDataObject->GetMaxChestChanceForBet(2), 1);
    ASSERT_TRUE(records.LoadDownloaded("powerups", R"([{"Id":3,"powerup_Id":"bees_powerup"}])"));
    ASSERT_EQ(records.powerUpsData->powerups.size(), 1u);
    EXPECT_EQ(records.powerUpsData->powerups[0].powerup_Id, "bees_powerup");
    ASSERT_TRUE(records.LoadDownloaded("free_tickets_rewvideo", R"({"ads_tickets_reward":10})"));
    EXPECT_EQ(records.free_tickets_rewvideo->ads_tickets_reward, 10);
}

TEST(SettingsRecords, BadTextsAndUnknownIdsLeaveTheRecordEmpty) {
    SettingsRecords records;
    // A good load comes first, so the failed one after it shows that the old record is dropped
    // instead of being kept.
    ASSERT_TRUE(records.Load("store", "{}"));
    EXPECT_FALSE(records.Load("store", "{not json"));
    EXPECT_FALSE(records.storeData.has_value());
    // Valid JSON is not enough: gameplay must be an object, so an array is refused.
    EXPECT_FALSE(records.Load("gameplay", "[1,2]"));
    EXPECT_FALSE(records.Load("gameplay", ""));
    EXPECT_FALSE(records.gameplayData.has_value());
    EXPECT_FALSE(records.Load("collections", R"({"collections":[]})")) << "cached but never loaded";
    EXPECT_FALSE(records.Load("../etc/passwd", "{}"));
}

TEST(SettingsRecords, IdLists) {
    EXPECT_EQ(SettingsIds::CheckOrder().size(), 19u);
    EXPECT_EQ(SettingsIds::LoadingOrder().size(), 18u);
    // Each id that gets loaded must also pass the id check. The refusals below show that a valid
    // id with a path behind it does not count as one.
    for (const auto& id : SettingsIds::LoadingOrder()) EXPECT_TRUE(SettingsIds::IsSettingsId(id)) << id;
    EXPECT_TRUE(SettingsIds::IsSettingsId("collections"));
    EXPECT_FALSE(SettingsIds::IsSettingsId("all"));
    EXPECT_FALSE(SettingsIds::IsSettingsId("daily_tournaments"));
    EXPECT_FALSE(SettingsIds::IsSettingsId("gameplay/../x"));
}

}  // namespace

namespace {

struct RangeCase {
    const char* id;
    // Text in the shape the backend sends, so lists are bare arrays here.
    const char* downloaded;
    bool accepted;
};

// Costs, rewards and XP values are counts: a file with a negative one, or one beyond the int range that
// the reader would clamp, is refused like a file that does not parse, and its record stays empty.
TEST(SettingsRecords, EconomyValuesOutsideTheirRangeRefuseTheFile) {
    // Cases sit on both sides of a limit: 2147483647 is accepted and 2147483648 refused. Numbers
    // written as strings are checked too, so "-5" fails. The xp_variables case made of zeros shows
    // that some values must be more than merely non-negative. Hyphens inside ordinary text, as in
    // a product id, do not make it a negative number.
    const RangeCase cases[] = {
        {"coin_bet", "[10,20,40]", true},
        {"coin_bet", "[10,9223372036854775808]", false},
        {"coin_bet", "[10,2147483648]", false},
        {"coin_bet", "[10,2147483647]", true},
        {"coin_bet", "[10,-1]", false},
        {"coin_bet", R"([10,"-5"])", false},
        {"coin_bet", R"([10,"99999999999"])", false},
        {"tickets_cards_bet", R"([{"ticketsCardsBet_Id":1,"betTier":1,"tickets":[1,2,3,4]}])", true},
        {"tickets_cards_bet", R"([{"ticketsCardsBet_Id":1,"betTier":1,"tickets":[1,-2,3,4]}])", false},
        {"xp_per_ticket_spent", R"({"bingo":100,"daub":2,"xp_cell":1})", true},
        {"xp_per_ticket_spent", R"({"bingo":100,"daub":-2.5})", false},
        {"xp_per_ticket_spent", R"({"bingo":-100,"daub":2})", false},
        {"xp_variables",
         R"({"xp_base":100,"level_increment":50,"exponent":1.1,"flattening_level":8,"reward_base":10,"reward_level_increment":5})",
         true},
        {"xp_variables",
         R"({"xp_base":0,"level_increment":0,"exponent":0,"flattening_level":0,"reward_base":0,"reward_level_increment":0})",
         false},
        {"xp_variables", R"({"xp_base":100,"level_increment":-60,"exponent":1.0})", false},
        {"xp_variables", R"({"xp_base":100,"level_increment":50,"exponent":1.1,"reward_base":-10})", false},
        {"store", R"({"gems":[{"gems_Id":1,"quantity":-5}]})", false},
        {"chests", R"([{"chest_Id":1,"materials":4294967296}])", false},
        {"gameplay", R"({"total_ball_calls":40,"play_with_power_ups_cost":250})", true},
        {"gameplay", R"({"total_ball_calls":40,"play_with_power_ups_cost":-250})", false},
        {"gameplay", R"({"hourly_bonus_reward":3000000000})", false},
        {"gameplay", R"({"offline_or_bg_resume_round_time_limit":-1})", true},  // not a cost or reward
        {"store", R"({"gems":[{"gems_Id":1,"product_id":"gems-100","date":"2026-01-01"}]})", true},
    };
    for (const RangeCase& c : cases) {
        // Fresh records for each case keep an earlier success from hiding a refusal.
        SettingsRecords records;
        EXPECT_EQ(records.LoadDownloaded(c.id, c.downloaded), c.accepted) << c.id << " " << c.downloaded;
        // The range check must agree with the load when called on its own. It takes the cache
        // form, hence the wrapping, and an empty error text means the file is accepted.
        EXPECT_EQ(SettingsRangeError(c.id, SettingsIds::CacheText(c.id, c.downloaded)).empty(), c.accepted)
            << c.id << " " << c.downloaded;
    }
    SettingsRecords records;
    EXPECT_FALSE(records.LoadDownloaded("coin_bet", "[-1]"));
    EXPECT_FALSE(records.betCoinsData.has_value());
}

}  // namespace
