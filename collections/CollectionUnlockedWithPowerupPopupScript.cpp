/*
 * Fills the popup in two lookups: CollectionsDataManager turns the collection id into a power-up
 * type, and PowerUpsDataManager turns that type into the data for the card. The collection's icon
 * and sound are set up first and depend on neither lookup. The result of the second lookup alone
 * decides whether the power-up card is filled in or switched off.
 */
#include "collections/CollectionUnlockedWithPowerupPopupScript.h"

#include "collections/CollectionUnlockedPopupScript.h"
#include "collections/CollectionsDataManager.h"
#include "collections/RewardWidgets.h"
#include "core/GlobalVars.h"
#include "round/PowerUpsDataManager.h"

void CollectionUnlockedWithPowerupPopupScript::Init(const std::string& collectionName,
                                                    const std::string& collectionId) {
    CollectionUnlockedPopupScript::ShowCollection(*this, collectionImage.get(), collectionId, collectionUnlockedSfx,
                                                  sfxDelay);
    const std::string collection = reward_widgets::EscapeRichText(collectionName);
    const CollectionsDataManager* definitions = CollectionsDataManager::Instance();
    const PowerUpsDataManager* catalogue = PowerUpsDataManager::Instance();
    // A missing manager or an unknown collection gives PowerUpType::none, which still goes through
    // the catalogue lookup, so all these cases meet in the one check on data below.
    const PowerUpType type = definitions ? definitions->GetCollectionPowerUpType(collectionId) : PowerUpType::none;
    const PowerUpsData::PowerUpData* data = catalogue ? catalogue->GetPowerUpData(type) : nullptr;
    if (!data) {
        // The plain popup's face: the collection alone.
        GlobalVars::ShowLog("power up data for " + PowerUpsDataManager::PowerUpName(type) + " null");
        for (auto* part : {powerupCategoryText.get(), powerupNameText.get()})
            if (part) part->object().SetActive(false);
        if (engine::Image* card = powerupCardImage.get()) card->object().SetActive(false);
        if (engine::Text* text = collectionUnlockedText.get()) text->text = collection;
        return;
    }
    const std::string powerUp = reward_widgets::EscapeRichText(data->name);
    // The data came from the catalogue, so past the early return the catalogue cannot be null and
    // is used without a check.
    if (engine::Image* icon = powerupIconImage.get())
        icon->sprite = catalogue->GetPowerUpIconSprite(data->powerup_enum);
    if (engine::Image* card = powerupCardImage.get()) card->color = catalogue->GetRarityColor(data->rarity);
    if (engine::Text* text = powerupCategoryText.get()) text->text = reward_widgets::EscapeRichText(data->category);
    if (engine::Text* text = powerupNameText.get()) text->text = powerUp;
    // Only the two names are escaped. The bold tags are added afterwards, so they still work as
    // markup.
    if (engine::Text* text = collectionUnlockedText.get())
        text->text = "Complete <b>" + collection + "</b> and get the <b>" + powerUp + "!</b>";
}
