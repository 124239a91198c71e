/*
 * Derives a collection's number from its text id and lists the JSON fields of the catalogue
 * records.
 */
#include "core/CollectionsMilestonesRewardsData.h"

#include "platform/json.h"

#include "core/SettingsText.h"

int CollectionData::GetCollectionIndex() const {
    auto first = collection_id.find('_');
    if (first == std::string::npos) return -1;
    auto second = collection_id.find('_', first + 1);
    std::string_view number(collection_id);
    // For "collection_7_b", first is 10 and second is 12, so one character, "7", is taken. Without
    // a second underscore the rest of the id is used.
    number = number.substr(first + 1, second == std::string::npos ? std::string_view::npos : second - first - 1);
    int index = -1;
    if (!SettingsText::ParseInt(number, index)) return -1;
    return index;
}

BINGO_JSON_DEFINE(MilestoneReward, id, reward_type, reward_amount, difficulty_Id)
BINGO_JSON_DEFINE(CollectionData, collection_id, name_us, powerup_Id, background_color, piece)
BINGO_JSON_DEFINE(CollectionsMilestonesRewardsData, collections)
