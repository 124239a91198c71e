// The materials one round chest rolled, by rarity.
#pragma once

#include <string>

struct ChestMaterialsRewards {
    int commonMaterialsAmount = 0;
    int uncommonMaterialsAmount = 0;
    int rareMaterialsAmount = 0;
    int legendaryMaterialsAmount = 0;
    int uniqueMaterialsAmount = 0;

    // Compact JSON with the field names as keys, in field order.
    std::string ToCompactJson() const;
};
