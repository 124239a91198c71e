// Tooltip of the jackpot reward for each number of gems at the selected bet.
#pragma once

#include <array>

#include "round/PreBingoTooltipScript.h"

namespace engine {
class Text;
}

class JackpotPrizesTooltipScript : public PreBingoTooltipScript {
  public:
    engine::Text* titleText = nullptr;
    // The rewards for 1 to 8 gems (tournamentPointsText1 to tournamentPointsText8).
    std::array<engine::Text*, 8> tournamentPointsTexts{};

    void Init(engine::Vec2 buttonPosition, int selectedBet, engine::Color jackpotColor);
};
