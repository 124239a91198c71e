/*
 * Places the tooltip and fills in the chest's name, material count and chance, skipping texts that
 * are not set.
 */
#include "round/ChestChanceTooltipScript.h"

#include "platform/ui.h"
#include "round/NumberText.h"

void ChestChanceTooltipScript::Init(engine::Vec2 buttonPosition, const std::string& chestName, engine::Color chestColor,
                                    int chestMaterials, float chestChancePercent) {
    Place(buttonPosition);
    if (chestTypeText) {
        // The name keeps the case it is passed in: "Golden" gives "Golden CHEST".
        chestTypeText->text = chestName + " CHEST";
        chestTypeText->color = chestColor;
    }
    if (chestMaterialsText) chestMaterialsText->text = "Contains " + std::to_string(chestMaterials) + " materials";
    if (chestChanceText)
        chestChanceText->text = NumberText::Shortest(chestChancePercent) + "% chance of a Unique material";
}
