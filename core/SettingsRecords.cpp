/*
 * Turns the text of a settings file into its typed record and refuses values the economy cannot
 * use. A downloaded text is first brought into its cached form, then parsed once; the id picks a
 * loader that fills the matching field, and the same JSON goes through the range checks. A refusal
 * at either step leaves that field empty. The id lists decide which files are known, loaded,
 * wrapped or swept for bad numbers, so a new id has to be placed in each list that concerns it as
 * well as in the loader table.
 */
#include "core/SettingsRecords.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>

#include "platform/log.h"

namespace SettingsIds {

const std::vector<std::string>& CheckOrder() {
    static const std::vector<std::string> ids = {"chests",
                                                 "chance_bet",
                                                 "tickets_cards_bet",
                                                 "coin_bet",
                                                 "difficulty",
                                                 "collections",
                                                 "initial_state",
                                                 "xp_per_ticket_spent",
                                                 "xp_variables",
                                                 "type_rewards",
                                                 "mistery_boxes",
                                                 "daily_missions",
                                                 "regular_points",
                                                 "gameplay",
                                                 "powerups",
                                                 "store",
                                                 "free_coins_rewvideo",
                                                 "free_powerups_rewvideo",
                                                 "free_tickets_rewvideo"};
    return ids;
}

// Each id here has an entry in the loader table of SettingsRecords::Load; an id added without one
// would make Load return false.
const std::vector<std::string>& LoadingOrder() {
    static const std::vector<std::string> ids = {"chests",
                                                 "chance_bet",
                                                 "tickets_cards_bet",
                                                 "coin_bet",
                                                 "difficulty",
                                                 "initial_state",
                                                 "xp_per_ticket_spent",
                                                 "xp_variables",
                                                 "type_rewards",
                                                 "mistery_boxes",
                                                 "daily_missions",
                                                 "regular_points",
                                                 "gameplay",
                                                 "powerups",
                                                 "store",
                                                 "free_coins_rewvideo",
                                                 "free_powerups_rewvideo",
                                                 "free_tickets_rewvideo"};
    return ids;
}

bool IsSettingsId(const std::string& id) {
    // The match is exact. "all" and "daily_tournaments" have entries in the index, yet they are
    // refused here because the check order does not hold them.
    const auto& ids = CheckOrder();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool IsListShaped(const std::string& id) {
    static const std::vector<std::string> ids = {
        "chests",   "chance_bet",     "tickets_cards_bet", "coin_bet",     "difficulty",   "collections",
        "powerups", "daily_missions", "regular_points",    "type_rewards", "mistery_boxes"};
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

std::string CacheText(const std::string& id, const std::string& downloadedText) {
    // Assign accepts only a JSON object, so a bare array has to get its wrapper before it is
    // loaded.
    if (!IsListShaped(id)) return downloadedText;
    // The text is spliced in without being parsed: [1,2] under "chests" becomes {"chests":[1,2]}.
    // An empty text becomes {"chests":}, which then fails to parse.
    return "{\"" + id + "\":" + downloadedText + "}";
}

}  // namespace SettingsIds

namespace {

// The record from the file's JSON, parsed once for the record and its range checks; none empties it.
template <class T>
bool Assign(std::optional<T>& field, const engine::Json* json) {
    // Clearing comes first, so a failed load cannot leave the record of an earlier one behind.
    // Load also relies on this when it passes a null pointer just to empty the field.
    field.reset();
    if (!json || !json->is_object()) return false;
    T record;
    engine::json::ReadValue(*json, record);
    field = std::move(record);
    return true;
}

// A double holds 2147483647 exactly, so the same constant serves the float comparison and the
// casts back to integers.
constexpr double kIntMax = static_cast<double>(std::numeric_limits<int>::max());

// A number of the economy: what a player pays or earns, or a chance of it. The reader would clamp a
// value beyond the int range (2^63 coins become 2,147,483,647) and take a negative one as it is.
bool IsCountInRange(const engine::Json& v) {
    // The comparison is made in 64 bits, before anything is narrowed: 2147483647 passes and
    // 2147483648 is refused.
    if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(kIntMax);
    if (v.is_number_integer()) {
        const std::int64_t n = v.get<std::int64_t>();
        return n >= 0 && n <= static_cast<std::int64_t>(kIntMax);
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // Fractions pass, so a chance of 0.25 is accepted.
        return std::isfinite(d) && d >= 0 && d <= kIntMax;
    }
    if (v.is_string()) {
        // Counts sent as texts are read as numbers too; other texts (ids, dates) are no counts.
        const std::string& t = v.get_ref<const std::string&>();
        const bool negative = !t.empty() && t[0] == '-';
        const std::size_t digits = negative ? 1 : 0;
        // An empty text, a lone "-" and a text with any other character among the digits, such as
        // a date like 2024-01-31, are not counts and pass.
        if (t.size() == digits || !std::all_of(t.begin() + static_cast<std::ptrdiff_t>(digits), t.end(),
                                               [](char c) { return c >= '0' && c <= '9'; }))
            return true;
        // After a minus sign only zeros are accepted: "-0" passes, "-5" is refused.
        if (negative) return t.find_first_not_of('0', 1) == std::string::npos;
        // Leading zeros are dropped so that the length tells the size. For "000" the search finds
        // nothing, and the min turns that into the text's end, which gives an empty value that
        // passes as zero.
        const std::string value = t.substr(std::min(t.find_first_not_of('0'), t.size()));
        // Digit texts of equal length sort as their numbers do, so no conversion is needed and a
        // text of a hundred digits cannot overflow: "2147483648" is refused, "0002147483647"
        // passes.
        return value.size() < 10 || (value.size() == 10 && value <= "2147483647");
    }
    // Booleans and nulls hold no amount and pass.
    return true;
}

bool AllCountsInRange(const engine::Json& v) {
    // Descends through nested objects and arrays, looking at values and not at keys. One bad leaf
    // refuses the whole tree, as -2 does in {"a":[1,{"b":-2}]}; an empty container passes.
    if (v.is_object() || v.is_array()) return std::all_of(v.begin(), v.end(), AllCountsInRange);
    return IsCountInRange(v);
}

// Files whose every number is a cost, a reward, an XP value or a chance.
bool IsEconomyFile(const std::string& id) {
    // "gameplay" is absent because only some of its keys are amounts; RangeError checks those by
    // name.
    static const std::vector<std::string> ids = {
        "chests",       "chance_bet",    "tickets_cards_bet",   "coin_bet",
        "difficulty",   "initial_state", "xp_per_ticket_spent", "xp_variables",
        "type_rewards", "mistery_boxes", "daily_missions",      "regular_points",
        "store"};
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The costs and rewards of the gameplay record; its other values are times, switches and tables.
constexpr const char* kGameplayEconomyKeys[] = {"hourly_bonus_reward",       "play_with_power_ups_cost",
                                                "play_with_powerups_cost",   "tickets_cell_powerup_items_amount",
                                                "milestones_chests_rewards", "final_collection_milestones_rewards",
                                                "jackpot_points_rewards",    "unused_unique_material_coins"};

// The range checks on the file's JSON, as it was parsed for its record.
std::string RangeError(const std::string& id, const engine::Json& json) {
    // Load never gets here with anything but an object, since Assign has already turned the rest
    // away. For SettingsRangeError a bare array therefore yields no error.
    if (!json.is_object()) return {};
    if (IsEconomyFile(id) && !AllCountsInRange(json))
        return "a cost, reward or XP value is negative or beyond int range";
    if (id == "gameplay") {
        for (const char* key : kGameplayEconomyKeys) {
            auto it = json.find(key);
            // A missing key is no error. The value may be a single number or a whole table, and
            // the first bad key ends the search.
            if (it != json.end() && !AllCountsInRange(*it))
                return std::string("\"") + key + "\" holds a value that is negative or beyond int range";
        }
    }
    if (id == "xp_variables") {
        // The sweep above has already turned back negative numbers in this file, so what this
        // mainly adds is the refusal of an xp_base of 0. The curve is read into a scratch record,
        // which lets the check run without a SettingsRecords.
        XpLevelVariablesData curve;
        engine::json::ReadValue(json, curve);
        // With a positive first need and no negative growth, every level needs more XP than none.
        if (curve.xp_base <= 0) return "the XP curve's needs are not positive (xp_base must be above 0)";
    }
    return {};
}

}  // namespace

std::string SettingsRangeError(const std::string& id, const std::string& cachedText) {
    const std::optional<engine::Json> json = engine::json::Parse(cachedText);
    // A text that does not parse also gives an empty string, so an empty result alone does not
    // mean that Load would accept the text.
    return json ? RangeError(id, *json) : std::string();
}

bool SettingsRecords::Load(const std::string& id, const std::string& cachedText) {
    using Loader = std::function<bool(SettingsRecords&, const engine::Json*)>;
    // Built once and shared by all instances: the loaders capture nothing and get the records to
    // fill as an argument. Each one empties its field when the JSON pointer is null.
    static const std::map<std::string, Loader> loaders = {
        {"chests", [](SettingsRecords& r, const engine::Json* t) { return Assign(r.chestsDataObject, t); }},
        {"chance_bet", [](SettingsRecords& r, const engine::Json* t) { return Assign(r.chanceBetDataObject, t); }},
        {"tickets_cards_bet",
         [](SettingsRecords& r, const engine::Json* t) { return Assign(r.betCardsCostDataObject, t); }},
        {"coin_bet", [](SettingsRecords& r, const engine::Json* t) { return Assign(r.betCoinsData, t); }},
        {"difficulty", [](SettingsRecords& r, const engine::Json* t) { return Assign(r.piecesDifficultyData, t); }},
        {"initial_state", [](SettingsRecords& r, const engine::Json* t) { return Assign(r.initialStateData, t); }},
        {"xp_per_ticket_spent", [](SettingsRecords& r, const engine::Json* t) { return Assign(r.roundXpData, t); }},
        {"xp_variables", [](SettingsRecords& r, const engine::Json* t) { return Assign(r.xpLevelVariablesData, t); }},
        {"type_rewards", [](SettingsRecords& r, const engine::Json* t) { return Assign(r.rewardsTypeData, t); }},
        {"mistery_boxes", [](SettingsRecords& r, const engine::Json* t) { return Assign(r.mysteryBoxesData, t); }},
        {"daily_missions", [](SettingsRecords& r, const engine::Json* t) { return Assign(r.dailyMissionsData, t); }},
        {"regular_points", [](SettingsRecords& r, const engine::Json* t) { return Assign(r.regularPoints, t); }},
        {"gameplay", [](SettingsRecords& r, const engine::Json* t) { return Assign(r.gameplayData, t); }},
        {"powerups", [](SettingsRecords& r, const engine::Json* t) { return Assign(r.powerUpsData, t); }},
        {"store", [](SettingsRecords& r, const engine::Json* t) { return Assign(r.storeData, t); }},
        {"free_coins_rewvideo",
         [](SettingsRecords& r, const engine::Json* t) { return Assign(r.free_coins_rewvideo, t); }},
        {"free_powerups_rewvideo",
         [](SettingsRecords& r, const engine::Json* t) { return Assign(r.free_powerups_rewvideo, t); }},
        {"free_tickets_rewvideo",
         [](SettingsRecords& r, const engine::Json* t) { return Assign(r.free_tickets_rewvideo, t); }},
    };
    auto it = loaders.find(id);
    // An id without a loader, "collections" among them, returns before any field is touched.
    if (it == loaders.end()) return false;
    const std::optional<engine::Json> json = engine::json::Parse(cachedText);
    // A failed parse is passed on as null, so the loader clears the field and returns false. Past
    // this line `json` is known to hold an object, which the dereference below depends on.
    if (!it->second(*this, json ? &*json : nullptr)) return false;
    // The field is already filled when the ranges are checked, so a refusal has to empty it again
    // before returning.
    if (const std::string error = RangeError(id, *json); !error.empty()) {
        engine::Log::Warning("settings file " + id + " refused: " + error);
        it->second(*this, nullptr);  // leaves the record empty, as for a file that does not parse
        return false;
    }
    return true;
}

bool SettingsRecords::LoadDownloaded(const std::string& id, const std::string& downloadedText) {
    // Expects the text as it was sent. A list-shaped text that is already wrapped would be wrapped
    // twice, as {"chests":{"chests":[1]}}, which still parses as an object but has its list one
    // level too deep.
    return Load(id, SettingsIds::CacheText(id, downloadedText));
}
