/*
 * Turns the material odds of a chest into running thresholds for a draw and lists the JSON fields
 * of the chest settings.
 */
#include "core/ChestsRewardsData.h"

#include "platform/json.h"

// Summed in double precision, handed out in single precision.
float ChestsRewardsData::MaterialsData::GetCommonMaterialProbability() const { return static_cast<float>(common); }

// With common 0.5, uncommon 0.3 and rare 0.15 the thresholds are 0.5, 0.8 and 0.95, so a draw of
// 0.7 is uncommon.
float ChestsRewardsData::MaterialsData::GetUncommonMaterialProbability() const {
    return static_cast<float>(common + uncommon);
}

float ChestsRewardsData::MaterialsData::GetRareMaterialProbability() const {
    return static_cast<float>(common + uncommon + rare);
}

float ChestsRewardsData::MaterialsData::GetLegendaryMaterialProbability() const {
    return static_cast<float>(common + uncommon + rare + legendary);
}

// The odds of unique alone, not added to the others, so this is not the next threshold of the
// series.
float ChestsRewardsData::MaterialsData::GetUniqueOnlyMaterialProbability() const { return static_cast<float>(unique); }

BINGO_JSON_DEFINE(ChestsRewardsData::GuaranteedItem, key, value)
BINGO_JSON_DEFINE(ChestsRewardsData::MaterialsData, chest_Id, name, materials, common, uncommon, rare, legendary,
                  unique, guaranteed)
BINGO_JSON_DEFINE(ChestsRewardsData, chests)
