/*
 * Each pass rewrites the tab from the materials manager's counts. Shared rarities write into fixed
 * entries of the layout, while unique materials are matched by collection id against
 * uniqueMaterialsIconsList, which carries the made entries from one pass to the next. An entry
 * already in the list is updated, or destroyed once its count drops to zero, and an entry is made
 * just for a held material that has none.
 */
#include "collections/MaterialsTabManager.h"

#include <algorithm>
#include <string>

#include "collections/CollectionsDataManager.h"
#include "collections/CollectionsSpritesManager.h"
#include "collections/CraftingMaterialsManager.h"
#include "collections/RewardWidgets.h"
#include "platform/ui.h"

void MaterialsTabManager::Init() {
    craftingMaterialsManager = CraftingMaterialsManager::Instance();
    uniqueMaterialsIconsList.clear();
}

void MaterialsTabManager::OnEnable() { UpdateMaterials(); }

void MaterialsTabManager::UpdateMaterials() {
    // Fetched here as well, so the tab can be switched on before Init has run or when Init found
    // no manager.
    if (!craftingMaterialsManager) craftingMaterialsManager = CraftingMaterialsManager::Instance();
    const CraftingMaterialsManager* materials = craftingMaterialsManager;
    if (!materials) return;
    const std::pair<engine::ScreenObject*, MaterialType> shared[] = {{commonMaterialsIcon, MaterialType::Common},
                                                                     {uncommonMaterialsIcon, MaterialType::Uncommon},
                                                                     {rareMaterialsIcon, MaterialType::Rare},
                                                                     {legendaryMaterialsIcon, MaterialType::Legendary}};
    for (const auto& [entry, type] : shared) {
        if (!entry) continue;
        const int count = materials->GetMaterialsCount(type, "");
        if (count <= 0) {
            entry->SetActive(false);
            continue;
        }
        if (auto* amount = reward_widgets::ComponentAt<engine::Text>(entry, "amount"))
            amount->text = "x" + std::to_string(count);
    }
    const CollectionsDataManager* data = CollectionsDataManager::Instance();
    if (!data) return;
    const CollectionsSpritesManager* sprites = CollectionsSpritesManager::Instance();
    for (const CollectionData& collection : data->GetCollectionsData()) {
        const std::string& id = collection.collection_id;
        const int count = materials->GetUniqueMaterialsFromCollection(id);
        bool found = false;
        // The iterator steps forward just where an entry is kept, since erase already returns the
        // next one. The search goes on after a match, so entries sharing a name are updated or
        // removed together.
        for (auto it = uniqueMaterialsIconsList.begin(); it != uniqueMaterialsIconsList.end();) {
            engine::ScreenObject* entry = *it;
            if (entry->name != id) {
                ++it;
                continue;
            }
            found = true;
            if (count <= 0) {
                entry->Destroy();
                // The pointer must leave the list together with its object, or the next pass would
                // read the name of a destroyed entry.
                it = uniqueMaterialsIconsList.erase(it);
                continue;
            }
            if (auto* amount = reward_widgets::ComponentAt<engine::Text>(entry, "amount"))
                amount->text = "x" + std::to_string(count);
            ++it;
        }
        if (found || count <= 0 || !uniqueMaterialTemplate || !uniqueMaterialsParent) continue;
        // The id given here becomes the entry's name, the key that the search above compares on
        // the next pass.
        engine::ScreenObject* entry = uniqueMaterialsParent->Instantiate(uniqueMaterialTemplate, id);
        entry->SetActive(true);
        if (engine::ScreenObject* picture = entry->child(1))
            if (auto* image = picture->GetComponent<engine::Image>(); image && sprites) {
                const std::string sprite = sprites->GetCollectionUniqueMaterialSprite(id);
                // With no sprite name the entry keeps the template's picture.
                if (!sprite.empty()) image->sprite = sprite;
            }
        if (auto* title = reward_widgets::ComponentAt<engine::Text>(entry, "title"))
            title->text = reward_widgets::EscapeRichText(collection.name_us);
        if (auto* amount = reward_widgets::ComponentAt<engine::Text>(entry, "amount"))
            amount->text = "x" + std::to_string(count);
        uniqueMaterialsIconsList.push_back(entry);
    }
}
