/*
 * Finds a bet's row of chest odds and answers from it either the best possible chest or a drawn
 * one. Both answers rely on FindBet, where the first row of a tier wins. The random form only
 * makes the draw and passes it to the form that takes one, which holds the selection rule.
 */
#include "core/ChestsBetData.h"

#include "platform/json.h"

#include "platform/random.h"

// The pointer leads into chance_bet, so it must not be kept across a change to that list.
const ChestsBetData::ChanceBet* ChestsBetData::FindBet(int selectedBet) const {
    for (const auto& entry : chance_bet)
        if (entry.betTier == selectedBet) return &entry;
    return nullptr;
}

int ChestsBetData::GetMaxChestChanceForBet(int selectedBet) const {
    const ChanceBet* entry = FindBet(selectedBet);
    if (!entry) return 0;
    const Chance& c = entry->chance;
    // Tested from best to worst, so the first kind with odds above zero is the answer; a row with
    // none above zero ends as wooden.
    if (c.unique > 0) return UNIQUE_CHEST;
    if (c.platinum > 0) return PLATINUM_CHEST;
    if (c.golden > 0) return GOLDEN_CHEST;
    if (c.silver > 0) return SILVER_CHEST;
    if (c.bronze > 0) return BRONZE_CHEST;
    return WOODEN_CHEST;
}

int ChestsBetData::GetChestChanceForBet(int selectedBet) const {
    if (!FindBet(selectedBet)) return 0;
    return GetChestChanceForBet(selectedBet, engine::Random::Range(0.0f, 1.0f));
}

int ChestsBetData::GetChestChanceForBet(int selectedBet, float draw) const {
    const ChanceBet* entry = FindBet(selectedBet);
    if (!entry) return 0;
    const Chance& c = entry->chance;
    // The draw is single precision, so the running sums are compared in single precision too: a row
    // of 0.5 and 0.3 must give bronze for a draw of exactly 0.8. Unique takes what the others leave.
    double sum = c.wooden;
    // Each bound belongs to the lower chest. With wooden 0.5 and bronze 0.3, a draw of 0.5 gives
    // wooden, while 0.6 passes 0.5, stays within 0.8 and gives bronze.
    if (draw <= static_cast<float>(sum)) return WOODEN_CHEST;
    sum += c.bronze;
    if (draw <= static_cast<float>(sum)) return BRONZE_CHEST;
    sum += c.silver;
    if (draw <= static_cast<float>(sum)) return SILVER_CHEST;
    sum += c.golden;
    if (draw <= static_cast<float>(sum)) return GOLDEN_CHEST;
    sum += c.platinum;
    if (draw <= static_cast<float>(sum)) return PLATINUM_CHEST;
    return UNIQUE_CHEST;
}

BINGO_JSON_DEFINE(ChestsBetData::Chance, wooden, bronze, silver, golden, platinum, unique)
BINGO_JSON_DEFINE(ChestsBetData::ChanceBet, chance_Id, betTier, chance)
BINGO_JSON_DEFINE(ChestsBetData, chance_bet)
