// Tooltip of the best chest the selected bet can place on the cards.
#pragma once

#include <string>

#include "round/PreBingoTooltipScript.h"

namespace engine {
class Text;
}

class ChestChanceTooltipScript : public PreBingoTooltipScript {
  public:
    engine::Text* chestTypeText = nullptr;
    engine::Text* chestMaterialsText = nullptr;
    engine::Text* chestChanceText = nullptr;

    void Init(engine::Vec2 buttonPosition, const std::string& chestName, engine::Color chestColor, int chestMaterials,
              float chestChancePercent);
};
