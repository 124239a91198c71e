// Tooltip of the daily chest limit.
#pragma once

#include "round/PreBingoTooltipScript.h"

namespace engine {
class Text;
}

class ChestCollectedTooltipScript : public PreBingoTooltipScript {
  public:
    engine::Text* text = nullptr;

    void Init(engine::Vec2 buttonPosition, int totalChestAmount);
};
