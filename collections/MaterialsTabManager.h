// The materials tab of the crafting and milestone popups: the four shared rarities held, and one entry
// per collection whose unique material the player holds. It recounts each time it is shown.
#pragma once

#include <vector>

#include "platform/object.h"

class CraftingMaterialsManager;

class MaterialsTabManager : public engine::Behaviour {
  public:
    // One entry per rarity, each with a child "amount".
    engine::ScreenObject* commonMaterialsIcon = nullptr;
    engine::ScreenObject* uncommonMaterialsIcon = nullptr;
    engine::ScreenObject* rareMaterialsIcon = nullptr;
    engine::ScreenObject* legendaryMaterialsIcon = nullptr;
    // A unique material's entry: child 1 its picture, children "title" and "amount".
    engine::Prefab uniqueMaterialTemplate;
    engine::ScreenObject* uniqueMaterialsParent = nullptr;
    CraftingMaterialsManager* craftingMaterialsManager = nullptr;
    // The unique entries made, each named by its collection id.
    std::vector<engine::ScreenObject*> uniqueMaterialsIconsList;

    void Init();
    void UpdateMaterials();
    // Runs UpdateMaterials when the tab's content is switched on.
    void OnEnable() override;
};
