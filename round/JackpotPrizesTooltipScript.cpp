/*
 * Places the tooltip at the button, tints its title and lists the rewards for one to eight gems at
 * the given bet, skipping unset texts and using 0 without a jackpot manager.
 */
#include "round/JackpotPrizesTooltipScript.h"

#include "platform/ui.h"
#include "round/JackpotDataManager.h"
#include "round/NumberText.h"

void JackpotPrizesTooltipScript::Init(engine::Vec2 buttonPosition, int selectedBet, engine::Color jackpotColor) {
    Place(buttonPosition);
    if (titleText) titleText->color = jackpotColor;
    JackpotDataManager* jackpot = JackpotDataManager::Instance();
    for (int n = 1; n <= 8; ++n)
        if (engine::Text* t = tournamentPointsTexts[n - 1])
            t->text = NumberText::N0(jackpot ? jackpot->GetJackpotReward(selectedBet, n) : 0);
}
