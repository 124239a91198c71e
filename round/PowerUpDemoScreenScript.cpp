/*
 * Plays the popup's entrance and titles it with the bees power-up's name; without a catalogue
 * entry the title stays unchanged.
 */
#include "round/PowerUpDemoScreenScript.h"

#include "platform/ui.h"
#include "round/PowerUpsDataManager.h"

void PowerUpDemoScreenScript::Start() {
    AnimateEnter();
    const PowerUpsDataManager* catalogue = PowerUpsDataManager::Instance();
    const auto* bees = catalogue ? catalogue->GetPowerUpData(PowerUpType::bees_powerup) : nullptr;
    if (powerUpTitleText && bees) powerUpTitleText->text = bees->name;
}
