// The "store" settings: gem packs, bundles, coin and ticket packs, welcome packs and daily bundles.
#pragma once

#include <string>
#include <vector>

#include "platform/json_fwd.h"

struct GemsItem {
    int gems_Id = 0;
    std::string name;
    int quantity = 0;
    double price = 0.0;
    std::string android_id;
    std::string ios_id;
    std::string label_en;
};
BINGO_JSON_DECLARE(GemsItem)

struct BundleItem {
    int bundles_Id = 0;
    std::string name;
    int gems = 0;
    int coins = 0;
    int tickets = 0;
    int booster = 0;
    int price = 0;
    std::string android_id;
    std::string ios_id;
    std::string label_en;
};
BINGO_JSON_DECLARE(BundleItem)

struct CoinsItem {
    int coins_Id = 0;
    std::string pack_name;
    std::string name;
    int quantity = 0;
    double gems = 0.0;
    std::string label;
};
BINGO_JSON_DECLARE(CoinsItem)

struct TicketsItem {
    int tickets_Id = 0;
    std::string pack_name;
    std::string name;
    int quantity = 0;
    double gems = 0.0;
    std::string label;
};
BINGO_JSON_DECLARE(TicketsItem)

struct WelcomePackBundle {
    int welcome_packs_Id = 0;
    std::string name;
    int gems = 0;
    int coins = 0;
    int tickets = 0;
    std::string android_id;
    std::string ios_id;
    double price = 0.0;
    int duration = 0;
    int discount = 0;
};
BINGO_JSON_DECLARE(WelcomePackBundle)

struct DailyBundle {
    int daily_bundles_Id = 0;
    std::string name;
    int gems = 0;
    int coins = 0;
    int tickets = 0;
    std::string android_id;
    std::string ios_id;
    double price = 0.0;
    int discount = 0;
};
BINGO_JSON_DECLARE(DailyBundle)

struct DailyBundlesExtraData {
    int extra_empty_slots_daily_bundles = 0;
    std::string start_time_daily_bundle;
    bool lobby_popup_trigger = false;
};
BINGO_JSON_DECLARE(DailyBundlesExtraData)

struct StoreData {
    // The platform whose product ids the purchasing service registers.
    enum class Platform { Other, Android, IPhone };

    std::vector<GemsItem> gems;
    std::vector<BundleItem> bundles;
    std::vector<CoinsItem> coins;
    std::vector<TicketsItem> tickets;
    std::vector<WelcomePackBundle> welcome_packs;
    std::vector<DailyBundle> daily_bundles;
    std::vector<std::string> no_more_coins_popup_offers;
    std::vector<std::string> no_more_tickets_popup_offers;
    DailyBundlesExtraData daily_bundles_extra;
    // The settings carried `daily_bundles_extra` (without it there is no daily bundle).
    bool hasDailyBundlesExtra = false;

    // Product ids of the gem packs, bundles, daily bundles and welcome packs, in that order; empty on
    // any platform other than Android and iPhone. Coin and ticket packs are bought with gems.
    std::vector<std::string> GetStoreItemsIdList(Platform platform) const;
};
BINGO_JSON_DECLARE(StoreData)
