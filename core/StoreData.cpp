/*
 * Collects the store ids of the items sold for real money and converts the whole store catalogue
 * to and from JSON. The id list is built by one template, which relies on the item types sharing
 * the field names ios_id and android_id. The optional daily bundle data travels with a flag, so
 * its absence survives a round trip.
 */
#include "core/StoreData.h"

#include "platform/json.h"

namespace {

template <class Item>
void AppendIds(const std::vector<Item>& items, StoreData::Platform platform, std::vector<std::string>& ids) {
    for (const auto& item : items) {
        // A platform other than these two adds nothing, so its list comes out empty.
        if (platform == StoreData::Platform::IPhone) ids.push_back(item.ios_id);
        else if (platform == StoreData::Platform::Android) ids.push_back(item.android_id);
    }
}

}  // namespace

// Ids come out grouped by kind in the order below, with duplicates kept: two gem items and one
// bundle give three ids. Coins and tickets are left out because their items carry no platform ids.
std::vector<std::string> StoreData::GetStoreItemsIdList(Platform platform) const {
    std::vector<std::string> ids;
    AppendIds(gems, platform, ids);
    AppendIds(bundles, platform, ids);
    AppendIds(daily_bundles, platform, ids);
    AppendIds(welcome_packs, platform, ids);
    return ids;
}

BINGO_JSON_DEFINE(GemsItem, gems_Id, name, quantity, price, android_id, ios_id, label_en)
BINGO_JSON_DEFINE(BundleItem, bundles_Id, name, gems, coins, tickets, booster, price, android_id, ios_id, label_en)
BINGO_JSON_DEFINE(CoinsItem, coins_Id, pack_name, name, quantity, gems, label)
BINGO_JSON_DEFINE(TicketsItem, tickets_Id, pack_name, name, quantity, gems, label)
BINGO_JSON_DEFINE(WelcomePackBundle, welcome_packs_Id, name, gems, coins, tickets, android_id, ios_id, price, duration,
                  discount)
BINGO_JSON_DEFINE(DailyBundle, daily_bundles_Id, name, gems, coins, tickets, android_id, ios_id, price, discount)
BINGO_JSON_DEFINE(DailyBundlesExtraData, extra_empty_slots_daily_bundles, start_time_daily_bundle, lobby_popup_trigger)

void to_json(engine::Json& j, const StoreData& r) {
    j = engine::Json::object();
    BINGO_FOR_EACH(BINGO_JSON_WRITE_FIELD, gems, bundles, coins, tickets, welcome_packs, daily_bundles,
                   no_more_coins_popup_offers, no_more_tickets_popup_offers)
    if (r.hasDailyBundlesExtra) j["daily_bundles_extra"] = r.daily_bundles_extra;
}

void from_json(const engine::Json& j, StoreData& r) {
    // Anything but an object leaves `r` as it was.
    if (!j.is_object()) return;
    BINGO_FOR_EACH(BINGO_JSON_READ_FIELD, gems, bundles, coins, tickets, welcome_packs, daily_bundles,
                   no_more_coins_popup_offers, no_more_tickets_popup_offers)
    if (auto extra = j.find("daily_bundles_extra"); extra != j.end() && extra->is_object()) {
        engine::json::ReadValue(*extra, r.daily_bundles_extra);
        r.hasDailyBundlesExtra = true;
    }
}
