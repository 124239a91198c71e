/*
 * Places the tooltip from the button position and writes the daily chest count into its text, if
 * one is set.
 */
#include "round/ChestCollectedTooltipScript.h"

#include <string>

#include "platform/ui.h"

void ChestCollectedTooltipScript::Init(engine::Vec2 buttonPosition, int totalChestAmount) {
    Place(buttonPosition);
    if (text)
        text->text =
            "You can find up to <b>" + std::to_string(totalChestAmount) +
            " chests every day!</b> These chests contains materials needed to craft milestones and unlock powerups.";
}
