/*
 * Fills the milestone tab for one collection level and decides which of its four panels is
 * visible: crafting, locked milestone, locked star or power-up. Init stores the id and level,
 * fills the counters, the power-up card and the reward, and opens on the crafting panel. The click
 * handlers then just switch panels, as the contents are already in place. The nodes row is a
 * separate script that is told of the level, the current milestone and each selection.
 */
#include "collections/MilestoneTabManager.h"

#include <cmath>

#include "collections/CollectionsDataManager.h"
#include "collections/CollectionsProgressManager.h"
#include "collections/CollectionsSpritesManager.h"
#include "collections/CraftingRowWidgets.h"
#include "collections/MilestoneNodesPanelScript.h"
#include "collections/MilestoneRewardTypes.h"
#include "collections/RewardWidgets.h"
#include "core/widgets/TextInk.h"
#include "platform/log.h"
#include "platform/ui.h"
#include "round/PowerUpsDataManager.h"

namespace {

using crafting_row::kUniqueCounter;

using engine::Show;

}  // namespace

std::string MilestoneTabManager::Seconds(float seconds) {
    return std::to_string(static_cast<long long>(std::lround(seconds)));
}

void MilestoneTabManager::Init(const std::string& id, int level, const AvailablePiecesMaterials& availableMaterials,
                               const std::optional<RequiredPieceMaterials>& requiredMaterials) {
    // Stored before anything else, because the Show methods below read the id and level from these
    // members.
    collectionId = id;
    collectionLevel = level;
    if (nodesPanelScript) nodesPanelScript->Init(id, level);
    ShowCounters(availableMaterials, requiredMaterials);
    Show(craftingPanel, true);
    Show(milestoneLockedPanel, false);
    Show(starLockedPanel, false);
    Show(powerUpPanel, false);
    // Coloured while still hidden, so the panel is ready when the star is tapped. A level outside
    // 1 to 3 keeps the layout's colours.
    if (starLockedPanel && level >= 1 && level <= 3) {
        const engine::Color color = level == 3 ? goldColor : level == 2 ? silverColor : bronzeColor;
        for (const char* path : {"Milestone Panel/node 1/milestone color", "Milestone Panel/node 2/milestone color",
                                 "Milestone Panel/node 3/milestone color", "Milestone Panel/star/star color"})
            if (auto* image = reward_widgets::ComponentAt<engine::Image>(starLockedPanel, path)) image->color = color;
    }
    ShowPowerUpCard();
    const CollectionsProgressManager* progress = CollectionsProgressManager::Instance();
    // Has to be set before ShowReward, which looks up the reward of this milestone. Without a
    // progress manager the first milestone is taken.
    currentMilestone = progress ? progress->GetCurrentMilestone(id, level) : 1;
    if (nodesPanelScript) nodesPanelScript->SetCurrentMilestone(currentMilestone);
    ShowReward();
}

void MilestoneTabManager::ShowCounters(const AvailablePiecesMaterials& available,
                                       const std::optional<RequiredPieceMaterials>& required) {
    if (!required)
        engine::Log::Info("no materials requirement for level " + std::to_string(collectionLevel) + " of " +
                          collectionId + ": its counters are hidden");
    // A missing requirement becomes a default one, so the loop below needs no separate case for
    // it.
    const RequiredPieceMaterials r = required.value_or(RequiredPieceMaterials{});
    // Both arrays list the rarities in the order of materialsCounter, with the unique one at
    // kUniqueCounter. A change to the order has to be made in all of these together.
    const std::array<int, 5> needs = {r.commonMaterialsRequired, r.uncommonMaterialsRequired, r.rareMaterialsRequired,
                                      r.legendaryMaterialsRequired, r.uniqueMaterialsRequired};
    const std::array<int, 5> held = {available.commonMaterialsAvailable, available.uncommonMaterialsAvailable,
                                     available.rareMaterialsAvailable, available.legendaryMaterialsAvailable,
                                     available.uniqueMaterialsAvailable};
    const CollectionsSpritesManager* sprites = CollectionsSpritesManager::Instance();
    for (std::size_t c = 0; c < 5; ++c) {
        engine::ScreenObject* counter = materialsCounter[c];
        if (!counter) continue;
        const int need = needs[c];
        // A negative count is shown as none: -2 held against 5 reads "0/5".
        const int have = std::max(0, held[c]);
        counter->SetActive(need > 0);
        // A counter just hidden needs no text or colours.
        if (need <= 0) continue;
        if (auto* amount = reward_widgets::ComponentAt<engine::Text>(counter, "amount"))
            amount->text = std::to_string(have) + "/" + std::to_string(need);
        auto* icon = reward_widgets::ComponentAt<engine::Image>(counter, "material icon");
        // The unique material differs by collection, so its picture is looked up; the other
        // counters keep the layout's icons.
        if (c == kUniqueCounter && icon && sprites) {
            const std::string picture = sprites->GetCollectionUniqueMaterialSprite(collectionId);
            if (!picture.empty()) icon->sprite = picture;
        }
        // 3 of 4 takes the short look, with tinted icon, dark layer and red text; 4 of 4 takes the
        // completed one.
        if (have < need) {
            if (icon) icon->color = SHORT_TINT;
            if (c == kUniqueCounter)
                if (auto* back = reward_widgets::ComponentAt<engine::Image>(counter, "material background"))
                    back->color = SHORT_TINT;
            reward_widgets::SetActive(counter, "completed icon", false);
            reward_widgets::SetActive(counter, "material dark layer", true);
            if (auto* amount = reward_widgets::ComponentAt<engine::Text>(counter, "amount"))
                amount->color = redTextColor;
        } else {
            reward_widgets::SetActive(counter, "completed icon", true);
        }
    }
}

// Fills the card while its panel is hidden, so OnPowerUpIconClicked just has to show it. A
// collection without a power-up, or a power-up without data, leaves the card as it was.
void MilestoneTabManager::ShowPowerUpCard() {
    const CollectionsDataManager* data = CollectionsDataManager::Instance();
    const PowerUpsDataManager* powerUps = PowerUpsDataManager::Instance();
    const PowerUpType type = data ? data->GetCollectionPowerUpType(collectionId) : PowerUpType::none;
    if (type == PowerUpType::none || !powerUps) return;
    const PowerUpsData::PowerUpData* entry = powerUps->GetPowerUpData(type);
    if (!entry) return;
    // The data holds the rarity as a name, which is turned into the enum before its colour can be
    // looked up.
    const engine::Color rarity = powerUps->GetRarityColor(PowerUpsDataManager::RarityNameToEnum(entry->rarity));
    if (powerUpPanelImage) powerUpPanelImage->color = rarity;
    if (powerUpCardImage) powerUpCardImage->color = rarity;
    // The texts lie on the rarity's colour, so their ink is derived from it and not fixed.
    const engine::Color ink = TextInkOn(rarity);
    // Gives each text its value and the common ink, and passes over texts the layout does not
    // have. Names and descriptions from the data are escaped before they come here, while the bold
    // labels are meant as markup.
    auto set = [ink](engine::Text* text, const std::string& value) {
        if (!text) return;
        text->text = value;
        text->color = ink;
    };
    using reward_widgets::EscapeRichText;
    set(powerUpCategoryText, EscapeRichText(entry->rarity));
    set(powerUpNameText, EscapeRichText(entry->name));
    set(powerUpEffectText, "<b>Effect:</b> " + EscapeRichText(entry->description));
    set(powerUpActivationText, "<b>Activation:</b> " + EscapeRichText(entry->activation_name));
    set(powerUpDeactivationText,
        "<b>Deactivation:</b> " + Seconds(powerUps->GetPowerUpDeactivationTime(type)) + " seconds");
    set(powerUpCooldownText, "<b>Cooldown:</b> " + Seconds(powerUps->GetPowerUpCooldownTime(type)) + " seconds");
    if (powerUpImage) powerUpImage->sprite = powerUps->GetPowerUpIconSprite(type);
}

void MilestoneTabManager::ShowReward() {
    const CollectionsDataManager* data = CollectionsDataManager::Instance();
    if (!data) return;
    const MilestoneReward reward =
        data->GetCollectionMilestoneRewardId(collectionId, collectionLevel, currentMilestone);
    std::string sprite;
    // Becomes true for coins alone, as a chest has no amount to show.
    bool amountShown = false;
    if (reward.reward_type == MilestoneRewardTypes::COINS) {
        sprite = coinRewardSprite;
        amountShown = true;
    } else if (MilestoneRewardTypes::IsRegularChest(reward.reward_type)) {
        sprite = regularChestRewardSprite;
    } else if (MilestoneRewardTypes::IsGoldStarChest(reward.reward_type)) {
        sprite = goldChestRewardSprite;
    } else {
        // A reward the popup cannot name shows nothing rather than the template's.
        engine::Log::Info("unknown milestone reward \"" + reward.reward_type + "\" of " + collectionId);
        if (rewardImage) rewardImage->object().SetActive(false);
        if (rewardAmountText) rewardAmountText->object().SetActive(false);
        return;
    }
    if (rewardImage) {
        // Switched on again here, since an unknown reward may have hidden it earlier.
        rewardImage->object().SetActive(true);
        if (!sprite.empty()) rewardImage->sprite = sprite;
    }
    if (rewardAmountText) {
        rewardAmountText->object().SetActive(amountShown);
        // 50 coins read "x50". For a chest the text is left unchanged, as its label is hidden.
        if (amountShown) rewardAmountText->text = "x" + std::to_string(reward.reward_amount);
    }
}

// Whichever way this goes, one of the crafting, locked milestone and locked star panels is shown
// and the other two are hidden. An index above 3 means the star, which opens its locked panel
// without asking for progress.
void MilestoneTabManager::OnMilestoneClicked(int milestoneIndex) {
    if (milestoneIndex > 3) {
        Show(starLockedPanel, true);
        Show(craftingPanel, false);
        Show(milestoneLockedPanel, false);
    } else {
        const CollectionsProgressManager* progress = CollectionsProgressManager::Instance();
        // Without a progress manager the milestone counts as locked.
        const bool unlocked = progress && progress->IsMilestoneUnlocked(milestoneIndex, collectionId, collectionLevel);
        Show(craftingPanel, unlocked);
        Show(milestoneLockedPanel, !unlocked);
        Show(starLockedPanel, false);
    }
    // A click on a node or the star also closes the power-up card.
    Show(powerUpPanel, false);
    currentMilestone = milestoneIndex;
    // Moves just the selection; the marker stays on the milestone that Init found.
    if (nodesPanelScript) nodesPanelScript->SetSelectedMilestone(milestoneIndex);
}

// The card takes the place of the other three panels. The selected milestone is kept, and the next
// milestone click brings back a panel of its own.
void MilestoneTabManager::OnPowerUpIconClicked() {
    Show(powerUpPanel, true);
    Show(craftingPanel, false);
    Show(milestoneLockedPanel, false);
    Show(starLockedPanel, false);
}
