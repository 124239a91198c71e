// Templates of the collections' popups and widgets: the crafting popup with its pooled rows and
// materials tab, the crafted piece's flight, the milestone popup, the collection completed popup and
// the collection selector.
#pragma once

#include "platform/object.h"

class MaterialsTabManager;

namespace CraftingPopupTemplates {

// The list's row height: the viewport shows two rows.
inline constexpr float ROW_HEIGHT = 740;

engine::Prefab CollectionsCraftingPopup();
engine::Prefab CraftingRow();
engine::Prefab CraftedPieceAnimation();
engine::Prefab MilestoneAndInventoryPopup();
engine::Prefab CollectionCompletedPopup();
// A CollectionSelectorPanel with its card panel and arrows.
engine::Prefab CollectionSelector();
// The materials tab in `tab`: the four rarities and the unique materials' grid.
MaterialsTabManager* BuildMaterialsTab(engine::ScreenObject& tab);

}  // namespace CraftingPopupTemplates
