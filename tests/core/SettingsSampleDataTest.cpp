// The sample settings in data/settings must parse into their records and respect what the game relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "build_paths.h"
#include "core/CollectionsData.h"
#include "core/ServerEndpointsData.h"
#include "core/SettingsRecords.h"
#include "platform/log.h"

namespace {

// Loads the sample settings from the source tree and checks that they parse, are complete and
// agree with each other. The fixture reads the files once for the whole suite into shared static
// records, remembering for each id whether it loaded. Tests then look at those records or read a
// file's text again when its raw shape matters. Because the records are shared, a test that has to
// change one works on a copy.
std::string ReadSample(const std::string& id) {
    // A file that cannot be opened gives an empty text instead of an error, so a missing sample
    // shows up in the first test's check for empty text. Binary mode keeps the bytes as stored.
    std::ifstream in(std::string(BINGO_SOURCE_DIR) + "/data/settings/" + id + ".json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The records are static because the suite-level setup runs once, before any test object exists.
// Tests must treat them as read-only, or the result of one would depend on which ran before it.
class SampleSettings : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        records = new SettingsRecords();
        // The outcome is stored rather than asserted here, so that the first test can name each id
        // that failed.
        for (const auto& id : SettingsIds::LoadingOrder()) loaded[id] = records->LoadDownloaded(id, ReadSample(id));
    }
    static void TearDownTestSuite() {
        delete records;
        records = nullptr;
    }
    // Requires that the gameplay file has loaded; the record is dereferenced without a check.
    static const GameplayData& Gameplay() { return *records->gameplayData; }

    static SettingsRecords* records;
    static std::map<std::string, bool> loaded;
};
SettingsRecords* SampleSettings::records = nullptr;
std::map<std::string, bool> SampleSettings::loaded;

TEST_F(SampleSettings, EveryFileParsesInItsStoredShape) {
    // The check order is used because it covers more than the loaded files, such as collections.
    for (const auto& id : SettingsIds::CheckOrder()) {
        std::string text = ReadSample(id);
        ASSERT_FALSE(text.empty()) << id;
        auto json = engine::json::Parse(text);
        ASSERT_TRUE(json.has_value()) << id;
        // List-shaped files are stored as the backend sends them: a bare array.
        EXPECT_EQ(json->is_array(), SettingsIds::IsListShaped(id)) << id;
        // Whatever the stored shape, the wrapped text must be an object, since that is the form
        // Load works on.
        EXPECT_TRUE(engine::json::Parse(SettingsIds::CacheText(id, text))->is_object()) << id;
    }
    for (const auto& id : SettingsIds::LoadingOrder()) EXPECT_TRUE(loaded[id]) << id;
    // SettingsRecords has no record for collections, so this file is parsed on its own through the
    // same wrapping.
    auto collections =
        ParseSettingsRecord<CollectionsData>(SettingsIds::CacheText("collections", ReadSample("collections")));
    ASSERT_TRUE(collections);
    EXPECT_FALSE(collections->collections.empty());
}

TEST_F(SampleSettings, FilesCarryEveryKeyOfTheirRecords) {
    // A key missing from a sample file would silently fall back to a default; writing the parsed record
    // gives the record's full key set, which the file must hold at every level.
    std::function<void(const engine::Json&, const engine::Json&, const std::string&)> covers =
        [&](const engine::Json& file, const engine::Json& written, const std::string& where) {
            // The walk follows the written record, so additional keys in the file are allowed.
            // Plain values are not compared; it is enough that their key is present.
            if (written.is_object()) {
                ASSERT_TRUE(file.is_object()) << where;
                for (auto it = written.begin(); it != written.end(); ++it) {
                    // This must come before the lookup below: the file is const, so indexing
                    // cannot add a missing key. A failed assert leaves just the current level of
                    // the recursion.
                    ASSERT_TRUE(file.contains(it.key())) << where << "." << it.key();
                    covers(file[it.key()], it.value(), where + "." + it.key());
                }
            } else if (written.is_array()) {
                ASSERT_TRUE(file.is_array()) << where;
                // Stops at the shorter list, so lengths are not compared. An empty list has no
                // elements whose keys could be checked.
                for (std::size_t i = 0; i < written.size() && i < file.size(); ++i)
                    covers(file[i], written[i], where + "[" + std::to_string(i) + "]");
            }
        };
    // The record comes in as auto so that one helper serves all the record types; each needs a
    // conversion to JSON.
    auto check = [&](const std::string& id, const auto& record) {
        engine::Json written = record;
        // The file text is wrapped first so that a bare array gets the same top-level key as the
        // written record.
        covers(*engine::json::Parse(SettingsIds::CacheText(id, ReadSample(id))), written, id);
    };
    check("chests", *records->chestsDataObject);
    check("chance_bet", *records->chanceBetDataObject);
    check("tickets_cards_bet", *records->betCardsCostDataObject);
    check("coin_bet", *records->betCoinsData);
    check("difficulty", *records->piecesDifficultyData);
    check("initial_state", *records->initialStateData);
    check("xp_per_ticket_spent", *records->roundXpData);
    check("xp_variables", *records->xpLevelVariablesData);
    check("type_rewards", *records->rewardsTypeData);
    check("mistery_boxes", *records->mysteryBoxesData);
    check("daily_missions", *records->dailyMissionsData);
    check("regular_points", *records->regularPoints);
    check("gameplay", Gameplay());
    {
        // The "powerups" file fills only the catalogue list of its record.
        engine::Json written = {{"powerups", engine::Json(*records->powerUpsData)["powerups"]}};
        covers(*engine::json::Parse(SettingsIds::CacheText("powerups", ReadSample("powerups"))), written, "powerups");
    }
    check("store", *records->storeData);
    check("free_coins_rewvideo", *records->free_coins_rewvideo);
    check("free_powerups_rewvideo", *records->free_powerups_rewvideo);
    check("free_tickets_rewvideo", *records->free_tickets_rewvideo);
}

// The index must have an entry for each id in the check order, with a path that starts with the
// literal text {base}. For store that is "{base}settings/store.json".
TEST_F(SampleSettings, IndexListsEveryFileRelativeToTheBase) {
    ServerEndpointsData index;
    ASSERT_TRUE(engine::json::FromText(ReadSample("index"), index));
    for (const auto& id : SettingsIds::CheckOrder()) {
        const auto* entry = index.info.Find(id);
        // Find gives null for an unknown id, so the test has to stop here before the entry is
        // used.
        ASSERT_NE(entry, nullptr) << id;
        EXPECT_EQ(entry->path, "{base}settings/" + id + ".json");
        EXPECT_FALSE(entry->lastSaveDate.empty()) << id;
    }
}

TEST_F(SampleSettings, GameplayRoundValues) {
    const auto& g = Gameplay();
    // A round calls at least one ball and no more than the 75 of a 75-ball bingo set.
    EXPECT_GE(g.total_ball_calls, 1);
    EXPECT_LE(g.total_ball_calls, 75);
    EXPECT_FALSE(g.development_mode);
    // The countdown animation has to fit inside the delay at the end of the round.
    EXPECT_GE(g.round_over_delay_time, g.round_over_countdown_animation_seconds);
    EXPECT_GT(g.round_over_countdown_animation_seconds, 0.0f);
    EXPECT_GT(g.tip_duration, 0.0f);
    EXPECT_GT(g.countdown_duration, 0.0f);
    for (int daubs : {g.required_powerup_daubs_by_cards.card_1, g.required_powerup_daubs_by_cards.card_2,
                      g.required_powerup_daubs_by_cards.card_3, g.required_powerup_daubs_by_cards.card_4})
        EXPECT_GT(daubs, 0);
    // Three speeds, with and without power-ups, for one to four cards make 24 values, and each
    // must be above zero.
    for (const auto* speeds :
         {&g.custom_ball_call_speed.slow, &g.custom_ball_call_speed.regular, &g.custom_ball_call_speed.fast})
        for (const auto* t : {&speeds->with_powerups, &speeds->without_powerups})
            for (double s : {t->card_1, t->card_2, t->card_3, t->card_4}) EXPECT_GT(s, 0.0);
    const auto& unlock = g.bet_tiers_unlock_level;
    EXPECT_LE(unlock.tier_1, 1) << "a new player must be able to play the first tier";
    std::vector<int> levels = {unlock.tier_1, unlock.tier_2, unlock.tier_3,
                               unlock.tier_4, unlock.tier_5, unlock.tier_6};
    // Equal neighbours count as sorted, so two tiers may unlock at the same level, but a higher
    // tier may not unlock before a lower one.
    EXPECT_TRUE(std::is_sorted(levels.begin(), levels.end()));
    EXPECT_FALSE(g.debugger_allowed_players.allow_all_players == 1 &&
                 !g.debugger_allowed_players.players_usernames.empty())
        << "the sample must not open the debug gate for everyone";
}

TEST_F(SampleSettings, EveryBetTierHasItsRows) {
    const auto& g = Gameplay();
    // Tier n is found at index n - 1, because the six lists are separate members and cannot be
    // indexed by tier directly.
    const std::vector<JackpotRewardsData::JackpotBetReward>* jackpot[] = {
        &g.jackpot_points_rewards.bet_1, &g.jackpot_points_rewards.bet_2, &g.jackpot_points_rewards.bet_3,
        &g.jackpot_points_rewards.bet_4, &g.jackpot_points_rewards.bet_5, &g.jackpot_points_rewards.bet_6};
    for (int tier = 1; tier <= 6; ++tier) {
        SCOPED_TRACE("tier " + std::to_string(tier));
        // Exactly one row is required, so a duplicate fails as well as a gap.
        EXPECT_EQ(std::count_if(g.play_with_powerups_cost.costs.begin(), g.play_with_powerups_cost.costs.end(),
                                [&](const auto& c) { return c.tier == tier; }),
                  1);
        auto ticket = std::find_if(records->betCardsCostDataObject->tickets_cards_bet.begin(),
                                   records->betCardsCostDataObject->tickets_cards_bet.end(),
                                   [&](const auto& b) { return b.betTier == tier; });
        ASSERT_NE(ticket, records->betCardsCostDataObject->tickets_cards_bet.end());
        // The count must hold before the costs are read: four entries, for one to four cards.
        ASSERT_EQ(ticket->tickets.size(), 4u) << "one ticket cost per card count";
        for (int cost : ticket->tickets) EXPECT_GT(cost, 0);
        // The result is 0 when the tier has no row at all; a row, even one of zeros, gives at
        // least 1.
        EXPECT_NE(records->chanceBetDataObject->GetMaxChestChanceForBet(tier), 0);
        const auto& chance = std::find_if(records->chanceBetDataObject->chance_bet.begin(),
                                          records->chanceBetDataObject->chance_bet.end(),
                                          [&](const auto& c) { return c.betTier == tier; })
                                 ->chance;
        // The sum has to be 1 because a draw above it falls through to the last kind. If the
        // chances added up to 0.8, draws between 0.8 and 1 would all give a unique chest.
        EXPECT_NEAR(chance.wooden + chance.bronze + chance.silver + chance.golden + chance.platinum + chance.unique,
                    1.0, 1e-9);
        EXPECT_EQ(
            std::count_if(records->regularPoints->regular_points.begin(), records->regularPoints->regular_points.end(),
                          [&](const auto& p) { return p.bet_event == tier; }),
            1);
        // The size is asserted rather than expected, which ends the test on failure, so the call
        // to back after the loop does not meet an empty list.
        ASSERT_EQ(jackpot[tier - 1]->size(), 8u) << "one reward per jackpot gem";
    }
    // Tiers 3 to 6 carry a jackpot size, so they (and only they) pay a jackpot.
    for (int tier = 1; tier <= 6; ++tier) EXPECT_EQ(jackpot[tier - 1]->back().reward > 0, tier >= 3) << tier;
    ASSERT_EQ(records->betCoinsData->coin_bet.size(), 6u) << "one coins-cell value per bet tier";
}

TEST_F(SampleSettings, PowerUpCatalogueFillsTheDefaultStack) {
    const auto& catalogue = Gameplay().powerups_data;
    // The expected rarity for each place of the starting stack, in order: the first two are
    // regular and the fifth is epic.
    const std::vector<std::string> slotRarities = {"regular", "regular", "good", "great", "epic"};
    ASSERT_EQ(catalogue.initial_powerups.size(), slotRarities.size());
    // Filled while looking for duplicates, then used again below as the set of known power-up ids.
    std::set<std::string> names;
    for (const auto& p : catalogue.powerups) {
        // The insert reports false when the id is already there, which is how a duplicate is
        // noticed.
        EXPECT_TRUE(names.insert(p.powerup_Id).second) << "duplicate " << p.powerup_Id;
        EXPECT_NE(p.powerup_Id, "triple_daub_powerup") << "that name maps to no power-up kind";
        EXPECT_TRUE(p.rarity == "regular" || p.rarity == "good" || p.rarity == "great" || p.rarity == "epic")
            << p.powerup_Id;
        EXPECT_TRUE(p.category == "resources" || p.category == "daub") << p.powerup_Id;
    }
    for (std::size_t slot = 0; slot < slotRarities.size(); ++slot) {
        // The stack holds ids alone, so the rarity has to be looked up in the catalogue. An id
        // that is not listed there stops the test before the entry is read.
        auto entry = std::find_if(catalogue.powerups.begin(), catalogue.powerups.end(),
                                  [&](const auto& p) { return p.powerup_Id == catalogue.initial_powerups[slot]; });
        ASSERT_NE(entry, catalogue.powerups.end()) << catalogue.initial_powerups[slot];
        EXPECT_EQ(entry->rarity, slotRarities[slot]) << "slot " << slot + 1;
    }
    // The bounds must differ, not just be in order, so that the bar has a range to fill.
    EXPECT_LT(catalogue.daub_power_bar_min_value, catalogue.daub_power_bar_max_value);
    for (const auto& c : Gameplay().final_collection_milestones_rewards.collections) {
        EXPECT_TRUE(names.count(c.powerup_Id)) << c.collection_id;
        // An id without a readable number gives -1 and fails here, and so does an index of 0,
        // since collections count from 1.
        EXPECT_GT(c.GetCollectionIndex(), 0) << c.collection_id;
        EXPECT_EQ(c.background_color.size(), 3u) << c.collection_id;
        for (const auto& piece : c.piece) {
            // This link crosses two files: the piece is in gameplay, while the difficulty it names
            // must exist in the difficulty file.
            EXPECT_TRUE(std::any_of(records->piecesDifficultyData->difficulty.begin(),
                                    records->piecesDifficultyData->difficulty.end(),
                                    [&](const auto& d) { return d.difficulty_Id == piece.difficulty_Id; }))
                << c.collection_id << " piece " << piece.id;
        }
    }
}

TEST_F(SampleSettings, ListsThatScreensPickFromAreNotEmpty) {
    const auto& g = Gameplay();
    const auto& tips = g.transition_screen_tips_by_level;
    ASSERT_FALSE(tips.level_tips.empty());
    for (const auto& range : tips.level_tips) {
        EXPECT_FALSE(range.tips_list.empty());
        // A range may cover a single level, so equal ends are allowed.
        EXPECT_LE(range.start_level, range.end_level);
    }
    // The first range has to cover a new player at level 1. Gaps between later ranges are not
    // checked.
    EXPECT_EQ(tips.level_tips.front().start_level, 1);
    const auto& m = g.milestones_chests_rewards;
    // Two chest types in four difficulties make eight lists, and a reward can be picked from any
    // of them.
    for (const auto* list :
         {&m.regular_chest_easy, &m.regular_chest_medium, &m.regular_chest_hard, &m.regular_chest_very_hard,
          &m.gold_star_chest_easy, &m.gold_star_chest_medium, &m.gold_star_chest_hard, &m.gold_star_chest_very_hard})
        EXPECT_FALSE(list->empty());
    EXPECT_FALSE(g.final_collection_milestones_rewards.collections.empty());
    // Every chest kind a card can get needs its contents.
    for (const char* kind : {"wooden", "bronze", "silver", "golden", "platinum", "unique"}) {
        EXPECT_TRUE(std::any_of(records->chestsDataObject->chests.begin(), records->chestsDataObject->chests.end(),
                                [&](const auto& c) {
                                    // The name is copied and lowered so that the match ignores
                                    // case: "Wooden" in the file counts as wooden.
                                    std::string name = c.name;
                                    std::transform(name.begin(), name.end(), name.begin(), ::tolower);
                                    return name == kind;
                                }))
            << kind;
    }
    for (const auto& c : records->chestsDataObject->chests) {
        // The legendary threshold already includes common, uncommon and rare, so adding unique
        // gives the total of all five shares, for example 0.96 + 0.04 = 1. The small margin
        // absorbs float rounding.
        EXPECT_LE(c.GetLegendaryMaterialProbability() + c.unique, 1.0 + 1e-6) << c.name;
        // The guaranteed amount is part of the chest's materials, so it cannot exceed their
        // number.
        EXPECT_LE(c.guaranteed.value, c.materials) << c.name;
    }
    EXPECT_FALSE(records->dailyMissionsData->daily_missions.empty());
    EXPECT_FALSE(records->mysteryBoxesData->mistery_boxes.empty());
    // Each box refers to its reward type by id, and that id has to exist in the separate
    // type_rewards file.
    for (const auto& box : records->mysteryBoxesData->mistery_boxes)
        EXPECT_TRUE(std::any_of(records->rewardsTypeData->type_rewards.begin(),
                                records->rewardsTypeData->type_rewards.end(),
                                [&](const auto& t) { return t.typeRewards_Id == box.typeRewards_Id; }));
    EXPECT_FALSE(records->storeData->GetStoreItemsIdList(StoreData::Platform::Android).empty());
}

TEST_F(SampleSettings, AssistTablesParseWithoutWarnings) {
    // Init fills the derived lists in place, so it runs on a copy and the shared record stays as
    // it was loaded.
    GameplayData g = Gameplay();
    // Warnings logged earlier would otherwise be counted against these tables.
    engine::Log::ClearRecent();
    g.variable_daub_speed.Init();
    g.variable_guaranteed_daubs.Init();
    // A bad speed text is skipped, so equal sizes mean that each text produced a row.
    EXPECT_EQ(g.variable_daub_speed.roundsSpeed.size(), g.variable_daub_speed.roundsSpeedValues.size());
    EXPECT_EQ(g.variable_guaranteed_daubs.newInstalls.size(), g.variable_guaranteed_daubs.newInstallsRounds.size());
    // The sizes above cannot reveal a bad guaranteed-daub text, because its row is kept with zeros
    // in place of what could not be read. The warning is the sign of it, so none may be logged.
    for (const auto& e : engine::Log::Recent()) EXPECT_NE(e.type, engine::LogType::Warning) << e.message;
}

}  // namespace
