#include "legacy/collectionPopUpScript.h"

#include <algorithm>
#include <vector>

#include "legacy/GameState.h"
#include "platform/log.h"
#include "platform/stored_settings.h"

std::string collectionPopUpScript::CollectionKey(const std::string& cityName) {
    std::string key = "coll";
    for (char c : cityName)
        if (c != ' ' && c != '\'' && c != '.') key += c;
    return key;
}

std::string collectionPopUpScript::GetCollectionData(const std::string& cityName) {
    auto* settings = engine::Services::Get<engine::StoredSettings>();
    return settings ? settings->GetString(CollectionKey(cityName), "") : std::string();
}

void collectionPopUpScript::removecityfromlimitedroom() {
    const std::vector<std::string> cityNames = GameState::limitedRooms;
    auto* settings = engine::Services::Get<engine::StoredSettings>();
    const std::string WeekIndexStorename =
        settings ? settings->GetString(GameState::WEEK_INDEX_STORE_NAME, "") : "";
    if (cityNames.empty()) return;
    for (const std::string& city : cityNames) {
        if (GetCollectionData(city).size() != ITEMS_PER_CITY) continue;
        if (city == WeekIndexStorename) {
            engine::Log::Info("not remove ");
            continue;
        }
        engine::Log::Info("remove city from limited room");
        std::erase(GameState::limitedRooms, city);
    }
}
