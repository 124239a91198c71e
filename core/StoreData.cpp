#include "core/StoreData.h"

namespace {

template <class Item>
void AppendIds(const std::vector<Item>& items, StoreData::Platform platform, std::vector<std::string>& ids) {
    for (const auto& item : items) {
        if (platform == StoreData::Platform::IPhone) ids.push_back(item.ios_id);
        else if (platform == StoreData::Platform::Android) ids.push_back(item.android_id);
    }
}

}  // namespace

std::vector<std::string> StoreData::GetStoreItemsIdList(Platform platform) const {
    std::vector<std::string> ids;
    AppendIds(gems, platform, ids);
    AppendIds(bundles, platform, ids);
    AppendIds(daily_bundles, platform, ids);
    AppendIds(welcome_packs, platform, ids);
    return ids;
}
