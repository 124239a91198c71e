// The bingo screen's source of card items: the chest a card gets by bet tier ("chance_bet"), the coins
// of a card's coins cell ("coin_bet", checked when taken) and the item pictures.
#pragma once

#include <string>

#include "core/BetCoinsData.h"
#include "core/ChestsBetData.h"
#include "platform/object.h"
#include "round/InitialItem.h"

class InitialCardItemsManager : public engine::Behaviour {
  public:
    std::string cellCoinsIconBig = "coins_big", cellCoinsIconSmall = "coins_small";
    std::string cellWoodenChestIconBig = "wooden_chest_big", cellWoodenChestIconSmall = "wooden_chest_small";
    std::string cellBronzeChestIconBig = "bronze_chest_big", cellBronzeChestIconSmall = "bronze_chest_small";
    std::string cellSilverChestIconBig = "silver_chest_big", cellSilverChestIconSmall = "silver_chest_small";
    std::string cellGoldenChestIconBig = "golden_chest_big", cellGoldenChestIconSmall = "golden_chest_small";
    std::string cellPlatinumChestIconBig = "platinum_chest_big", cellPlatinumChestIconSmall = "platinum_chest_small";
    std::string cellUniqueChestIconBig = "unique_chest_big", cellUniqueChestIconSmall = "unique_chest_small";
    std::string cellJackpotGemIconBig = "jackpot_gem_big", cellJackpotGemIconSmall = "jackpot_gem_small";
    ChestsBetData chestsBetData;
    BetCoinsData betCoinsData;

    // Takes the loaded records when created.
    void Awake() override;
    void SetRecords(const ChestsBetData& chests, const BetCoinsData& coins);

    InitialItem GetChestForCard(int betId) const;
    int GetCoinsForCard(int instanceSelectedBet) const;
    const std::string& BigSprite(InitialItem item) const;
    const std::string& SmallSprite(InitialItem item) const;
};
