/*
 * Places the power-up tooltips and fills them from the power-up data. The gold star variant writes
 * its own message first and leaves the rest to the shared Init.
 */
#include "collections/PowerUpTooltipPanelScript.h"

#include "platform/formats.h"
#include "platform/ui.h"
#include "round/PowerUpsDataManager.h"

void PowerUpTooltipPanelScript::Init(PowerUpType powerUpId, engine::Vec2 starPosition) {
    // Placement comes before the lookups, so the tooltip stands at the star even when the manager
    // or the data is absent; its texts then stay as they were.
    PlaceAt(starPosition);
    const PowerUpsDataManager* powerUps = PowerUpsDataManager::Instance();
    if (!powerUps) return;
    if (const PowerUpsData::PowerUpData* data = powerUps->GetPowerUpData(powerUpId)) {
        // The rarity is held as a name: it is converted to the enum to find the colour, but shown
        // as written.
        const engine::Color colour = powerUps->GetRarityColor(PowerUpsDataManager::RarityNameToEnum(data->rarity));
        if (powerUpPanelImage) powerUpPanelImage->color = colour;
        if (powerUpCardImage) powerUpCardImage->color = colour;
        if (powerUpCategoryText) powerUpCategoryText->text = data->rarity;
        if (powerUpNameText) powerUpNameText->text = data->name;
        if (powerUpEffectText) powerUpEffectText->text = "<b>Effect:</b> " + data->description;
        if (powerUpActivationText) powerUpActivationText->text = "<b>Activation:</b> " + data->activation_name;
        // Whole seconds held as floats, written in the shortest form (5, not 5.0).
        if (powerUpDeactivationText)
            powerUpDeactivationText->text =
                "<b>Deactivation:</b> " +
                engine::formats::FormatFloat(powerUps->GetPowerUpDeactivationTime(data->powerup_enum)) + " seconds";
        if (powerUpCooldownText)
            powerUpCooldownText->text =
                "<b>Cooldown:</b> " +
                engine::formats::FormatFloat(powerUps->GetPowerUpCooldownTime(data->powerup_enum)) + " seconds";
    }
    if (powerUpImage) powerUpImage->sprite = powerUps->GetPowerUpIconSprite(powerUpId);
}

void GoldStarTooltipPanelScript::Init(PowerUpType powerUpId, engine::Vec2 starPosition) {
    if (starText) starText->text = STAR_MESSAGE;
    // The qualified name is needed: a plain Init call would choose this override again and recurse
    // without end.
    PowerUpTooltipPanelScript::Init(powerUpId, starPosition);
}
