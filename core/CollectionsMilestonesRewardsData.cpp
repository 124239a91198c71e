#include "core/CollectionsMilestonesRewardsData.h"

#include "core/SettingsText.h"

int CollectionData::GetCollectionIndex() const {
    auto first = collection_id.find('_');
    if (first == std::string::npos) return -1;
    auto second = collection_id.find('_', first + 1);
    std::string_view number(collection_id);
    number = number.substr(first + 1, second == std::string::npos ? std::string_view::npos : second - first - 1);
    int index = -1;
    if (!SettingsText::ParseInt(number, index)) return -1;
    return index;
}
