// The earlier copy of the map's one-line tooltip, kept beside it: the same four messages without the
// bold, the same placement, fade-in and closing touch. No screen and no code creates it.
#pragma once

#include "collections/TooltipPanelScript.h"

class PoewerupTooltipPanelScript : public OneLineTooltipScript {
  public:
    static constexpr const char* LOCKED_MILESTONE_MESSAGE = TooltipPanelScript::LOCKED_MILESTONE_MESSAGE;
    static constexpr const char* BRONZE_STAR_MESSAGE =
        "Complete the <color=#ff9b57>3 bronze milestones</color> to get the <color=#ff9b57>bronze star</color>";
    static constexpr const char* SILVER_STAR_MESSAGE =
        "Complete the <color=#9ed3ef>3 silver milestones</color> to get the <color=#9ed3ef>silver star</color>";
    static constexpr const char* GOLD_STAR_MESSAGE =
        "Complete the <color=#f7c93e>3 gold milestones</color> to get the <color=#f7c93e>gold star</color>";
    static constexpr OneLineTooltipMessages MESSAGES{LOCKED_MILESTONE_MESSAGE, BRONZE_STAR_MESSAGE, SILVER_STAR_MESSAGE,
                                                     GOLD_STAR_MESSAGE};

    PoewerupTooltipPanelScript() : OneLineTooltipScript(MESSAGES) {}
};
