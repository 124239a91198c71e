/*
 * Answers which chest and how many coins a card gets for its bet, and which picture name belongs
 * to an item. Awake passes the settings records to SetRecords, which stores copies; the lookups
 * read those copies, so a later change in the settings has no effect until SetRecords runs again.
 */
#include "round/InitialCardItemsManager.h"

#include "core/SettingsRecords.h"
#include "round/RoundServices.h"
#include "round/RoundSettingsChecks.h"

void InitialCardItemsManager::Awake() {
    // Missing settings, or a missing single record, are replaced by a default-constructed one, so
    // the lookups have an object to read either way.
    const SettingsRecords* records = RoundServices::Current().Settings();
    SetRecords(records && records->chanceBetDataObject ? *records->chanceBetDataObject : ChestsBetData{},
               records && records->betCoinsData ? *records->betCoinsData : BetCoinsData{});
}

void InitialCardItemsManager::SetRecords(const ChestsBetData& chests, const BetCoinsData& coins) {
    chestsBetData = chests;
    betCoinsData = coins;
    // The check is given the stored copy, so it has to come after the assignment.
    RoundSettingsChecks::CheckBetCoins(betCoinsData);
}

InitialItem InitialCardItemsManager::GetChestForCard(int betId) const {
    int r = chestsBetData.GetChestChanceForBet(betId);
    // Chest results run from 1 to 6 while the chest items start at 2, hence the shift: 1 becomes
    // WoodenChest and 6 becomes UniqueChest. Other results mean no chest.
    return r >= 1 && r <= 6 ? static_cast<InitialItem>(r + 1) : InitialItem::None;
}

int InitialCardItemsManager::GetCoinsForCard(int instanceSelectedBet) const {
    const auto& list = betCoinsData.coin_bet;
    if (list.empty()) return 0;
    // Bets count from 1, so bet 3 reads list[2]. A bet outside 1 to 6 falls back to the first
    // entry, but a valid bet beyond a short list gives 0: bet 6 with four entries.
    std::size_t index = instanceSelectedBet >= 1 && instanceSelectedBet <= 6 ? instanceSelectedBet - 1 : 0;
    return index < list.size() ? list[index] : 0;
}

const std::string& InitialCardItemsManager::BigSprite(InitialItem item) const {
    // Static because the function returns a reference, which would dangle if it pointed to a local
    // string.
    static const std::string none;
    switch (item) {
        case InitialItem::Coins: return cellCoinsIconBig;
        case InitialItem::WoodenChest: return cellWoodenChestIconBig;
        case InitialItem::BronzeChest: return cellBronzeChestIconBig;
        case InitialItem::SilverChest: return cellSilverChestIconBig;
        case InitialItem::GoldenChest: return cellGoldenChestIconBig;
        case InitialItem::PlatinumChest: return cellPlatinumChestIconBig;
        case InitialItem::UniqueChest: return cellUniqueChestIconBig;
        case InitialItem::JackpotGem: return cellJackpotGemIconBig;
        default: return none;
    }
}

const std::string& InitialCardItemsManager::SmallSprite(InitialItem item) const {
    static const std::string none;
    switch (item) {
        case InitialItem::Coins: return cellCoinsIconSmall;
        case InitialItem::WoodenChest: return cellWoodenChestIconSmall;
        case InitialItem::BronzeChest: return cellBronzeChestIconSmall;
        case InitialItem::SilverChest: return cellSilverChestIconSmall;
        case InitialItem::GoldenChest: return cellGoldenChestIconSmall;
        case InitialItem::PlatinumChest: return cellPlatinumChestIconSmall;
        case InitialItem::UniqueChest: return cellUniqueChestIconSmall;
        case InitialItem::JackpotGem: return cellJackpotGemIconSmall;
        default: return none;
    }
}
