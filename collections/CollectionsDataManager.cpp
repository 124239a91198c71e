#include "collections/CollectionsDataManager.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

int CollectionsDataManager::GetCollectionIndex(const std::string& collectionId) {
    const auto sep = collectionId.find('_');
    if (sep == std::string::npos) return -1;
    const char* first = collectionId.data() + sep + 1;
    const char* last = collectionId.data() + collectionId.size();
    int value = 0;
    auto [end, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || end != last || first == last) return -1;
    return value;
}

std::optional<std::string> CollectionsDataManager::GetCollectionName(const std::string& collectionId) const {
    for (const auto& c : collections)
        if (c.collection_id == collectionId) return c.name_us;
    return std::nullopt;
}

engine::Color CollectionsDataManager::GetCollectionBackgroundColor(const std::string& collectionId) const {
    for (const auto& c : collections) {
        if (c.collection_id == collectionId && c.background_color.size() == 3)
            return {c.background_color[0] / 255.0f, c.background_color[1] / 255.0f, c.background_color[2] / 255.0f, 1};
    }
    return {252 / 255.0f, 191 / 255.0f, 190 / 255.0f, 1};
}

std::optional<std::string> CollectionsDataManager::GetCollectionRequiredForPowerUp(const std::string& powerUpTypeName) const {
    const std::string wanted = Lower(powerUpTypeName);
    for (const auto& c : collections)
        if (Lower(c.powerup_Id) == wanted) return c.collection_id;
    return std::nullopt;
}
