#include "collections/CraftingMaterialsManager.h"

#include <algorithm>

#include "core/GlobalVars.h"
#include "core/MasterDataSaver.h"

void CraftingMaterialsManager::UpdateMaterialsData(const UserMaterialsData& materials) {
    materialsData = materials;
    GlobalVars::ShowLog("materials updated from server.");
}

void CraftingMaterialsManager::AddMaterialToUpdatePendingList(const std::string& materialId, int materialAmount) {
    MasterDataSaver* store = MasterDataSaver::Instance();
    if (!store) return;
    auto& list = store->updatePendingMaterialsList;
    auto it = std::find_if(list.begin(), list.end(), [&](const UpdatePendingMaterialsData& m) { return m.material_id == materialId; });
    if (it != list.end()) it->material_amount = materialAmount;
    else list.push_back(UpdatePendingMaterialsData{materialId, materialAmount});
}
