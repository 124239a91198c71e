/*
 * Checks one fetched JSON record and answers with the text of a fault, or an empty text when the
 * record passes. Check picks a routine by request number, and the routine runs its fields through
 * a Checker. The Checker's methods do nothing once a fault is set, so calls can follow one another
 * without a test in between. Numbers are read through WholeNumber, and the record itself is not
 * changed.
 */
#include "core/FetchedRecordCheck.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "core/PlayerLevelManager.h"
#include "platform/json.h"

namespace {

using engine::Json;

// A whole number as the backend sends counters: a JSON integer, an integral JSON float, or a text of
// decimal digits (with a sign). Nothing else, and nothing that does not fit 64 bits.
std::optional<std::int64_t> WholeNumber(const Json& v) {
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        // Without this test 9223372036854775808 would turn negative in the cast below.
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
        return static_cast<std::int64_t>(u);
    }
    if (v.is_number_integer()) return v.get<std::int64_t>();
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // Beyond 2^53 a double no longer tells neighbouring integers apart.
        if (!std::isfinite(d) || d != std::trunc(d) || std::fabs(d) > 9007199254740992.0) return std::nullopt;
        return static_cast<std::int64_t>(d);
    }
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        std::int64_t out = 0;
        const char* begin = s.data();
        const char* end = s.data() + s.size();
        // std::from_chars takes a minus sign but no plus, so one plus is stepped over by hand.
        if (begin != end && *begin == '+') ++begin;
        if (begin == end || *begin == '+') return std::nullopt;
        auto [ptr, ec] = std::from_chars(begin, end, out);
        // Both tests are needed: "12abc" parses as 12 but stops before the end, while a number too
        // long for 64 bits sets ec.
        if (ec != std::errc() || ptr != end) return std::nullopt;
        return out;
    }
    return std::nullopt;
}

// The checks of one record: the first fault found is kept.
struct Checker {
    // Held by reference, so the JSON must outlive the Checker.
    const Json& record;
    std::string fault;

    // A counter of the record: present, whole, at least `low` and within the record's 32-bit field.
    std::optional<int> Counter(const char* key, int low = 0) {
        if (!fault.empty()) return std::nullopt;
        auto it = record.find(key);
        if (it == record.end() || it->is_null()) {
            fault = std::string(key) + " missing";
            return std::nullopt;
        }
        const auto value = WholeNumber(*it);
        if (!value) {
            fault = std::string(key) + " is not a whole number: " + engine::json::Dump(*it);
            return std::nullopt;
        }
        // Compared in 64 bits before the cast: 2147483647 passes, while 2147483648 is reported
        // instead of wrapping to a negative int.
        if (*value < low || *value > std::numeric_limits<int>::max()) {
            fault = std::string(key) + " out of range: " + std::to_string(*value);
            return std::nullopt;
        }
        return static_cast<int>(*value);
    }

    // A counter that older records may lack; when present it is checked like any other.
    void OptionalCounter(const char* key) {
        // A null counts as absent here, whereas Counter reports it as missing.
        if (auto it = record.find(key); it != record.end() && !it->is_null()) Counter(key);
    }

    // A flag: a JSON boolean, 0 or 1, or the texts the client's reader takes.
    void Flag(const char* key) {
        if (!fault.empty()) return;
        auto it = record.find(key);
        if (it == record.end() || it->is_null()) {
            fault = std::string(key) + " missing";
            return;
        }
        if (it->is_boolean()) return;
        // Number texts are left to the exact list below. The number 1 or 1.0 passes here, but the
        // text "01", which WholeNumber also reads as 1, is refused.
        if (auto n = WholeNumber(*it); n && (*n == 0 || *n == 1) && !it->is_string()) return;
        if (it->is_string()) {
            const std::string& s = it->get_ref<const std::string&>();
            if (s == "true" || s == "True" || s == "1" || s == "false" || s == "False" || s == "0") return;
        }
        fault = std::string(key) + " is not a flag: " + engine::json::Dump(*it);
    }

    // A nested record that must be there.
    const Json* Object(const char* key) {
        if (!fault.empty()) return nullptr;
        auto it = record.find(key);
        if (it == record.end() || !it->is_object()) {
            fault = std::string(key) + " missing or not a record";
            return nullptr;
        }
        // Points into the record, so it is valid only while the record lives unchanged.
        return &*it;
    }

    // A nested record's own check, its fault named with the path.
    template <class Body>
    void Nested(const char* key, const Json& nested, Body body) {
        if (!fault.empty()) return;
        // The inner Checker starts without a fault and looks up keys in the nested record. Its
        // fault comes back with the key in front, for example "claimed.claimedDailyMission1
        // missing".
        Checker inner{nested, {}};
        body(inner);
        if (!inner.fault.empty()) fault = std::string(key) + "." + inner.fault;
    }
};

void CheckPlayer(Checker& c, const XpLevelVariablesData* curve) {
    // Levels start at 1, so a level of 0 is out of range although most counters accept it.
    const auto level = c.Counter("level", 1);
    const auto xp = c.Counter("nXps");
    for (const char* key : {"cardBingoed", "daubs", "cardsPlayed", "roundsPlayed", "chestsCollectedCount"})
        c.Counter(key);
    c.OptionalCounter("checkedMigrationUI");
    // Looked into only when it is a record; when it is absent or of another kind it is passed
    // over.
    if (auto it = c.record.find("usedRewardVideoCount"); it != c.record.end() && it->is_object()) {
        c.Nested("usedRewardVideoCount", *it, [](Checker& v) {
            for (const char* key : {"freeCoins", "playWithPowerups", "freeTickets"}) v.OptionalCounter(key);
        });
    }
    if (!level || !xp) return;
    // Needs no curve, so this limit holds even when the settings are unknown.
    if (*level > PlayerLevelManager::MAX_COMPUTED_LEVEL) {
        c.fault = "level beyond the game's levels: " + std::to_string(*level);
        return;
    }
    if (!curve) return;
    // The level may lag behind the XP but not run ahead: if the XP reach level 7, a stored 5 or 7
    // passes and 8 is a fault.
    const auto reached = PlayerLevelManager::HighestLevelReached(*curve, *xp);
    if (!reached) {
        c.fault = "nXps beyond the XP curve: " + std::to_string(*xp);
    } else if (*level > *reached) {
        c.fault = "level " + std::to_string(*level) + " beyond what " + std::to_string(*xp) + " XP reach (" +
                  std::to_string(*reached) + ")";
    }
}

void CheckScore(Checker& c) {
    for (const char* key : {"nGems", "nCoins", "nBingoTickets"}) c.Counter(key);
}

void CheckMissions(Checker& c) {
    for (const char* key :
         {"activeDailyMission1", "activeDailyMission2", "activeDailyMission3", "dailyRoundsCompleted",
          "dailyTotalBingos", "dailyDaubedCells", "dailyUsedPowerUps", "dailyCraftedPieces", "dailyOpenedChests",
          "dailyCollectedHourlyBonus", "dailyRoundsWithPowerUps", "dailyRoundsWith4Cards", "dailyMissionsKeys"})
        c.Counter(key);
    // Flags taken as "not claimed" would pay a claimed mission again.
    if (const Json* claimed = c.Object("claimed")) {
        c.Nested("claimed", *claimed, [](Checker& f) {
            for (const char* key : {"claimedDailyMission1", "claimedDailyMission2", "claimedDailyMission3"})
                f.Flag(key);
        });
    }
}

void CheckCollections(Checker& c) {
    c.Counter("completedCollections");
    // Stops here because the code below writes the fault directly and would replace the one
    // already found.
    if (!c.fault.empty()) return;
    auto list = c.record.find("collections_progress");
    if (list == c.record.end() || !list->is_array()) {
        c.fault = "collections_progress missing or not a list";
        return;
    }
    // An empty list passes, and so does an entry whose list of pieces is empty.
    for (const Json& entry : *list) {
        const auto id = entry.find("collection_id");  // end() for anything but a record
        if (id == entry.end() || !id->is_string() || id->get_ref<const std::string&>().empty()) {
            c.fault = "collections_progress holds an entry without a collection_id";
            return;
        }
        auto pieces = entry.find("crafted_pieces_index");
        if (pieces == entry.end() || !pieces->is_array()) {
            c.fault = "crafted_pieces_index of " + id->get<std::string>() + " missing or not a list";
            return;
        }
        for (const Json& piece : *pieces) {
            if (!piece.is_object()) {
                c.fault = "crafted_pieces_index of " + id->get<std::string>() + " holds a non-record";
                return;
            }
            c.Nested("crafted_pieces_index", piece, [](Checker& p) { p.Counter("piece_id"); });
            // Leaves at once, or the next entry's direct writes could replace this fault.
            if (!c.fault.empty()) return;
        }
    }
}

void CheckMaterials(Checker& c) {
    for (const char* key : {"material_common", "material_uncommon", "material_rare", "material_legendary"})
        c.Counter(key);
    // Builds the keys material_unique_collection_1 to material_unique_collection_50, without
    // leading zeros; each one must be present. The loop ends at the first fault.
    for (int i = 1; i <= 50 && c.fault.empty(); ++i) {
        const std::string key = "material_unique_collection_" + std::to_string(i);
        c.Counter(key.c_str());
    }
}

}  // namespace

namespace FetchedRecordCheck {

std::string Check(std::size_t request, const Json& info, const XpLevelVariablesData* curve) {
    if (!info.is_object()) return "info is not a record";
    Checker c{info, {}};
    switch (request) {
        // The numbers must stay in step with the order in which the fetches are made; a shift
        // would check a record against another one's fields.
        case 0: CheckPlayer(c, curve); break;
        case 1: CheckScore(c); break;
        case 2: CheckMissions(c); break;
        case 3: CheckCollections(c); break;
        case 4: CheckMaterials(c); break;
        // Any other request has no field checks and passes as long as it is a record.
        default: break;
    }
    return c.fault;
}

}  // namespace FetchedRecordCheck
