#include "core/SettingsRecords.h"

#include <algorithm>
#include <functional>
#include <map>

namespace SettingsIds {

const std::vector<std::string>& CheckOrder() {
    static const std::vector<std::string> ids = {
        "chests",        "chance_bet",     "tickets_cards_bet",   "coin_bet",   "difficulty",
        "collections",   "initial_state",  "xp_per_ticket_spent", "xp_variables", "type_rewards",
        "mistery_boxes", "daily_missions", "regular_points",      "gameplay",   "powerups",
        "store",         "free_coins_rewvideo", "free_powerups_rewvideo", "free_tickets_rewvideo"};
    return ids;
}

const std::vector<std::string>& LoadingOrder() {
    static const std::vector<std::string> ids = {
        "chests",        "chance_bet",     "tickets_cards_bet", "coin_bet",   "difficulty",
        "initial_state", "xp_per_ticket_spent", "xp_variables", "type_rewards", "mistery_boxes",
        "daily_missions", "regular_points", "gameplay",         "powerups",   "store",
        "free_coins_rewvideo", "free_powerups_rewvideo", "free_tickets_rewvideo"};
    return ids;
}

bool IsSettingsId(const std::string& id) {
    const auto& ids = CheckOrder();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool IsListShaped(const std::string& id) {
    static const std::vector<std::string> ids = {"chests",         "chance_bet",     "tickets_cards_bet", "coin_bet",
                                                 "difficulty",     "collections",    "powerups",          "daily_missions",
                                                 "regular_points", "type_rewards",   "mistery_boxes"};
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

std::string CacheText(const std::string& id, const std::string& downloadedText) {
    if (!IsListShaped(id)) return downloadedText;
    return "{\"" + id + "\":" + downloadedText + "}";
}

}  // namespace SettingsIds

namespace {

template <class T>
bool Assign(std::optional<T>& field, const std::string& text) {
    field = ParseSettingsRecord<T>(text);
    return field.has_value();
}

}  // namespace

bool SettingsRecords::Load(const std::string& id, const std::string& cachedText) {
    using Loader = std::function<bool(SettingsRecords&, const std::string&)>;
    static const std::map<std::string, Loader> loaders = {
        {"chests", [](SettingsRecords& r, const std::string& t) { return Assign(r.chestsDataObject, t); }},
        {"chance_bet", [](SettingsRecords& r, const std::string& t) { return Assign(r.chanceBetDataObject, t); }},
        {"tickets_cards_bet",
         [](SettingsRecords& r, const std::string& t) { return Assign(r.betCardsCostDataObject, t); }},
        {"coin_bet", [](SettingsRecords& r, const std::string& t) { return Assign(r.betCoinsData, t); }},
        {"difficulty", [](SettingsRecords& r, const std::string& t) { return Assign(r.piecesDifficultyData, t); }},
        {"initial_state", [](SettingsRecords& r, const std::string& t) { return Assign(r.initialStateData, t); }},
        {"xp_per_ticket_spent", [](SettingsRecords& r, const std::string& t) { return Assign(r.roundXpData, t); }},
        {"xp_variables", [](SettingsRecords& r, const std::string& t) { return Assign(r.xpLevelVariablesData, t); }},
        {"type_rewards", [](SettingsRecords& r, const std::string& t) { return Assign(r.rewardsTypeData, t); }},
        {"mistery_boxes", [](SettingsRecords& r, const std::string& t) { return Assign(r.mysteryBoxesData, t); }},
        {"daily_missions", [](SettingsRecords& r, const std::string& t) { return Assign(r.dailyMissionsData, t); }},
        {"regular_points", [](SettingsRecords& r, const std::string& t) { return Assign(r.regularPoints, t); }},
        {"gameplay", [](SettingsRecords& r, const std::string& t) { return Assign(r.gameplayData, t); }},
        {"powerups", [](SettingsRecords& r, const std::string& t) { return Assign(r.powerUpsData, t); }},
        {"store", [](SettingsRecords& r, const std::string& t) { return Assign(r.storeData, t); }},
        {"free_coins_rewvideo",
         [](SettingsRecords& r, const std::string& t) { return Assign(r.free_coins_rewvideo, t); }},
        {"free_powerups_rewvideo",
         [](SettingsRecords& r, const std::string& t) { return Assign(r.free_powerups_rewvideo, t); }},
        {"free_tickets_rewvideo",
         [](SettingsRecords& r, const std::string& t) { return Assign(r.free_tickets_rewvideo, t); }},
    };
    auto it = loaders.find(id);
    if (it == loaders.end()) return false;
    return it->second(*this, cachedText);
}

bool SettingsRecords::LoadDownloaded(const std::string& id, const std::string& downloadedText) {
    return Load(id, SettingsIds::CacheText(id, downloadedText));
}
