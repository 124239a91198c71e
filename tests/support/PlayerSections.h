// The player's progress section by section in one comparable form, from the device's records and from
// the backend's replies alike: what the tests of lost and doubled progress compare.
#pragma once

#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/json.h"

namespace player_sections {

using Sections = std::map<std::string, engine::Json>;

// A counter as a number, whether the record holds it as a number, a text or a flag; -1 when absent.
inline int IntOf(const engine::Json& info, const char* key) {
    auto it = info.find(key);
    if (it == info.end()) return -1;
    if (it->is_number_integer()) return it->get<int>();
    if (it->is_boolean()) return it->get<bool>() ? 1 : 0;
    if (it->is_string()) return std::atoi(it->get<std::string>().c_str());
    return -1;
}

inline engine::Json Ints(const engine::Json& from, std::initializer_list<const char*> keys) {
    engine::Json out = engine::Json::object();
    for (const char* key : keys) out[key] = IntOf(from, key);
    return out;
}

// The day's missions: the active ones, the counters, the keys and the claimed flags.
inline engine::Json MissionsOf(const engine::Json& missions) {
    engine::Json m =
        Ints(missions,
             {"activeDailyMission1", "activeDailyMission2", "activeDailyMission3", "dailyRoundsCompleted",
              "dailyTotalBingos", "dailyDaubedCells", "dailyUsedPowerUps", "dailyCraftedPieces", "dailyOpenedChests",
              "dailyCollectedHourlyBonus", "dailyRoundsWithPowerUps", "dailyRoundsWith4Cards", "dailyMissionsKeys"});
    const engine::Json claimed = missions.value("claimed", engine::Json::object());
    for (const char* key : {"claimedDailyMission1", "claimedDailyMission2", "claimedDailyMission3"})
        m[key] = IntOf(claimed, key);
    return m;
}

// Crafted pieces by collection, as sorted sets; a collection with none is left out.
inline engine::Json PiecesOf(const engine::Json& progress) {
    std::map<std::string, std::set<int>> pieces;
    for (const engine::Json& entry : progress.value("collections_progress", engine::Json::array()))
        for (const engine::Json& piece : entry.value("crafted_pieces_index", engine::Json::array()))
            pieces[entry.value("collection_id", "")].insert(IntOf(piece, "piece_id"));
    engine::Json out = engine::Json::object();
    for (const auto& [id, set] : pieces)
        if (!set.empty()) out[id] = std::vector<int>(set.begin(), set.end());
    return out;
}

// The materials' counters without the stamp.
inline engine::Json MaterialsOf(engine::Json info) {
    info.erase("modified");
    for (auto& [key, value] : info.items()) value = IntOf(info, key.c_str());
    return info;
}

}  // namespace player_sections
