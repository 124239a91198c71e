// The player's crafting materials by rarity, and the changed totals waiting for the sync.
#pragma once

#include <string>

#include "core/BaseManager.h"
#include "core/UserMaterialsData.h"

class CraftingMaterialsManager : public BaseManager<CraftingMaterialsManager> {
public:
    bool isReady = false;
    UserMaterialsData materialsData;

    // The fetched materials become the manager's record.
    void UpdateMaterialsData(const UserMaterialsData& materials);
    // One pending entry per material id, holding its latest total.
    void AddMaterialToUpdatePendingList(const std::string& materialId, int materialAmount);

    void Start() override { isReady = true; }
};
