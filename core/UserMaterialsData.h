// The player's crafting materials (reply of "player_materials_fetch"; its `info` is also the stored
// "materialsData"), and the changed material totals still to be sent.
#pragma once

#include <string>

#include "platform/json_fwd.h"

// Amounts by rarity and the unique material of each of collections 1 to 50.
struct CollectedMaterialsData {
    int material_common = 0;
    int material_uncommon = 0;
    int material_rare = 0;
    int material_legendary = 0;
    int material_unique_collection_1 = 0;
    int material_unique_collection_2 = 0;
    int material_unique_collection_3 = 0;
    int material_unique_collection_4 = 0;
    int material_unique_collection_5 = 0;
    int material_unique_collection_6 = 0;
    int material_unique_collection_7 = 0;
    int material_unique_collection_8 = 0;
    int material_unique_collection_9 = 0;
    int material_unique_collection_10 = 0;
    int material_unique_collection_11 = 0;
    int material_unique_collection_12 = 0;
    int material_unique_collection_13 = 0;
    int material_unique_collection_14 = 0;
    int material_unique_collection_15 = 0;
    int material_unique_collection_16 = 0;
    int material_unique_collection_17 = 0;
    int material_unique_collection_18 = 0;
    int material_unique_collection_19 = 0;
    int material_unique_collection_20 = 0;
    int material_unique_collection_21 = 0;
    int material_unique_collection_22 = 0;
    int material_unique_collection_23 = 0;
    int material_unique_collection_24 = 0;
    int material_unique_collection_25 = 0;
    int material_unique_collection_26 = 0;
    int material_unique_collection_27 = 0;
    int material_unique_collection_28 = 0;
    int material_unique_collection_29 = 0;
    int material_unique_collection_30 = 0;
    int material_unique_collection_31 = 0;
    int material_unique_collection_32 = 0;
    int material_unique_collection_33 = 0;
    int material_unique_collection_34 = 0;
    int material_unique_collection_35 = 0;
    int material_unique_collection_36 = 0;
    int material_unique_collection_37 = 0;
    int material_unique_collection_38 = 0;
    int material_unique_collection_39 = 0;
    int material_unique_collection_40 = 0;
    int material_unique_collection_41 = 0;
    int material_unique_collection_42 = 0;
    int material_unique_collection_43 = 0;
    int material_unique_collection_44 = 0;
    int material_unique_collection_45 = 0;
    int material_unique_collection_46 = 0;
    int material_unique_collection_47 = 0;
    int material_unique_collection_48 = 0;
    int material_unique_collection_49 = 0;
    int material_unique_collection_50 = 0;
    std::string modified;
};
BINGO_JSON_DECLARE(CollectedMaterialsData)

struct UserMaterialsData {
    int status = 0;
    std::string message;
    CollectedMaterialsData info;

    // Unique materials exist for "collection_1" to "collection_50" only: any other id counts 0.
    int GetUniqueMaterialsCount(const std::string& collectionId) const;
    // Adds (or, negative, takes) unique materials; any other id changes nothing. Saturates.
    void AddUniqueMaterials(const std::string& collectionId, int amount);
};
BINGO_JSON_DECLARE(UserMaterialsData)

struct UpdatePendingMaterialsData {
    std::string material_id;
    int material_amount = 0;
};
BINGO_JSON_DECLARE(UpdatePendingMaterialsData)
