// The "chests" settings: what each chest kind holds.
#pragma once

#include <string>
#include <vector>

#include "platform/json_fwd.h"

struct ChestsRewardsData {
    struct GuaranteedItem {
        std::string key;
        int value = 0;
    };
    struct MaterialsData {
        int chest_Id = 0;
        std::string name;
        int materials = 0;
        double common = 0.0;
        double uncommon = 0.0;
        double rare = 0.0;
        double legendary = 0.0;
        double unique = 0.0;
        GuaranteedItem guaranteed;

        // Cumulative thresholds of one material draw: a number at or below a threshold selects that
        // rarity (lowest first); above the last one it is unique.
        float GetCommonMaterialProbability() const;
        float GetUncommonMaterialProbability() const;
        float GetRareMaterialProbability() const;
        float GetLegendaryMaterialProbability() const;
        float GetUniqueOnlyMaterialProbability() const;
    };
    std::vector<MaterialsData> chests;
};
BINGO_JSON_DECLARE(ChestsRewardsData::GuaranteedItem)
BINGO_JSON_DECLARE(ChestsRewardsData::MaterialsData)
BINGO_JSON_DECLARE(ChestsRewardsData)
