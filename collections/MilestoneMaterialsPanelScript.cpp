/*
 * Shows one milestone's held and needed materials and its reward, then plays the counters up as
 * materials arrive. Init keeps a snapshot of both amounts and marks the rarities already covered,
 * and AddMaterials works from that snapshot, so Init has to come first. InitCompleted shows the
 * other face of the panel, for a collection with no milestone to fill. The enter and exit
 * animations move whichever face is on.
 */
#include "collections/MilestoneMaterialsPanelScript.h"

#include "collections/ChestCollectedPanelScript.h"
#include "collections/CollectionsDataManager.h"
#include "collections/CollectionsSpritesManager.h"
#include "collections/RewardWidgets.h"
#include "platform/animation.h"
#include "platform/frame.h"
#include "platform/sequencer.h"

namespace {

using engine::Seq;

// One index serves this array, materialsCounter and materialsCompleted. AddMaterials turns the
// enum straight into that index, so the values of MaterialType must run from 0 to 4 in this same
// order.
constexpr std::array<MaterialType, 5> kOrder{MaterialType::Common, MaterialType::Uncommon, MaterialType::Rare,
                                             MaterialType::Legendary, MaterialType::Unique};

std::string Ratio(int held, int required) { return std::to_string(held) + "/" + std::to_string(required); }

}  // namespace

int MilestoneMaterialsPanelScript::Held(const AvailablePiecesMaterials& m, MaterialType type) {
    switch (type) {
        case MaterialType::Common: return m.commonMaterialsAvailable;
        case MaterialType::Uncommon: return m.uncommonMaterialsAvailable;
        case MaterialType::Rare: return m.rareMaterialsAvailable;
        case MaterialType::Legendary: return m.legendaryMaterialsAvailable;
        case MaterialType::Unique: return m.uniqueMaterialsAvailable;
    }
    // Reached just by a value outside the five enumerators. The switch has no default, which lets
    // a compiler warn when a new rarity is not handled.
    return 0;
}

int MilestoneMaterialsPanelScript::Required(const RequiredPieceMaterials& m, MaterialType type) {
    switch (type) {
        case MaterialType::Common: return m.commonMaterialsRequired;
        case MaterialType::Uncommon: return m.uncommonMaterialsRequired;
        case MaterialType::Rare: return m.rareMaterialsRequired;
        case MaterialType::Legendary: return m.legendaryMaterialsRequired;
        case MaterialType::Unique: return m.uniqueMaterialsRequired;
    }
    return 0;
}

// Finds the canvas group used for fading, or adds one if the object has none. The entry points
// that set up or animate the panel call it first, so they don't depend on one another for it.
void MilestoneMaterialsPanelScript::TakePanel() {
    if (!canvasGroup) {
        engine::CanvasGroup* group = object().GetComponent<engine::CanvasGroup>();
        canvasGroup = engine::Weak<engine::CanvasGroup>(group ? group : object().AddComponent<engine::CanvasGroup>());
    }
}

void MilestoneMaterialsPanelScript::InitCompleted() {
    TakePanel();
    if (engine::ScreenObject* face = milestoneMaterialsPanel.get()) face->SetActive(false);
    if (engine::ScreenObject* face = completedCollectionPanel.get()) face->SetActive(true);
}

void MilestoneMaterialsPanelScript::Init(const std::string& collectionId, int collectionLevel, int milestoneIndex,
                                         const AvailablePiecesMaterials& available,
                                         const RequiredPieceMaterials& required) {
    TakePanel();
    // Kept for AddMaterials, which is called later without these amounts.
    availableMaterials = available;
    requiredMaterials = required;
    if (engine::ScreenObject* face = milestoneMaterialsPanel.get()) face->SetActive(true);
    if (engine::ScreenObject* face = completedCollectionPanel.get()) face->SetActive(false);

    for (std::size_t r = 0; r < kOrder.size(); ++r) {
        engine::ScreenObject* counter = materialsCounter[r].get();
        if (!counter) continue;
        const int held = Held(available, kOrder[r]);
        const int needed = Required(required, kOrder[r]);
        // Cleared before the test for an unneeded rarity, so no mark is left over from a milestone
        // shown earlier.
        materialsCompleted[r] = false;
        // A rarity the milestone does not ask for has no counter, rather than one reading "0/0".
        if (needed == 0) {
            counter->SetActive(false);
            continue;
        }
        counter->SetActive(true);
        auto* amount = reward_widgets::ComponentAt<engine::Text>(counter, "amount");
        if (amount) amount->text = Ratio(held, needed);
        auto* icon = reward_widgets::ComponentAt<engine::Image>(counter, "material icon");
        const bool unique = kOrder[r] == MaterialType::Unique;
        if (unique && icon)
            if (const CollectionsSpritesManager* sprites = CollectionsSpritesManager::Instance()) {
                const std::string picture = sprites->GetCollectionUniqueMaterialSprite(collectionId);
                if (!picture.empty()) icon->sprite = picture;
            }
        // Holding 2 of 5 gives a red "2/5", a half-transparent icon and the dark layer. Holding 5
        // of 5 goes to the other branch, as an equal amount is enough.
        if (held < needed) {
            if (unique)
                if (auto* background = reward_widgets::ComponentAt<engine::Image>(counter, "material background"))
                    background->color = {1, 1, 1, 0.5f};
            if (icon) icon->color = {1, 1, 1, 0.5f};
            reward_widgets::SetActive(counter, "completed icon", false);
            reward_widgets::SetActive(counter, "material dark layer", true);
            if (amount) amount->color = redTextColor;
        } else {
            // Tells AddMaterials that this counter already looks completed, so further materials
            // don't play the change again.
            materialsCompleted[r] = true;
            reward_widgets::SetActive(counter, "completed icon", true);
        }
    }

    const CollectionsDataManager* definitions = CollectionsDataManager::Instance();
    // The counters are already filled by now; without definitions just the reward keeps its
    // earlier look.
    if (!definitions) return;
    const MilestoneReward reward =
        definitions->GetCollectionMilestoneRewardId(collectionId, collectionLevel, milestoneIndex);
    engine::Image* picture = rewardImage.get();
    engine::Text* label = rewardAmountText.get();
    if (reward.reward_type == "coins") {
        if (picture) picture->sprite = coinRewardSprite;
        if (label) {
            label->object().SetActive(true);
            label->text = "x" + std::to_string(reward.reward_amount);
        }
    } else if (ChestCollectedPanelScript::IsMilestoneChest(reward.reward_type)) {
        if (picture)
            picture->sprite = ChestCollectedPanelScript::IsGoldStarChest(reward.reward_type) ? goldChestRewardSprite
                                                                                             : regularChestRewardSprite;
        // A chest is shown by its picture alone. The coin branch switches the label on again,
        // since an earlier chest may have hidden it.
        if (label) label->object().SetActive(false);
    }
    // Any other type keeps the layout's picture and label.
}

void MilestoneMaterialsPanelScript::AnimateEnter() {
    TakePanel();
    if (engine::CanvasGroup* group = canvasGroup.get()) {
        // The start values are set before the tweens are made: fully transparent here, and 2000 to
        // the right below. Each tween has its own sequence, so the fade and the slide run side by
        // side for 0.35 seconds.
        group->alpha = 0;
        Seq().Play(engine::tween::Fade(group, 1, 0.35f))->SetOwner(this);
    }
    object().rect.anchoredPosition = {2000, 0};
    Seq().Play(engine::tween::MoveX(&object(), 0, 0.35f))->SetOwner(this);
}

// Leaves on the left, opposite to the side it enters from. The object is faded and moved but stays
// active.
void MilestoneMaterialsPanelScript::AnimateExit() {
    TakePanel();
    if (engine::CanvasGroup* group = canvasGroup.get())
        Seq().Play(engine::tween::Fade(group, 0, 0.35f))->SetOwner(this);
    Seq().Play(engine::tween::MoveX(&object(), -2000, 0.35f))->SetOwner(this);
}

// The amount is the total added since Init, not a step, because the sum starts from the unchanged
// snapshot. With 2 held and 5 needed, a call with 1 shows "3/5" and a later call with 3 shows
// "5/5"; three calls with 1 would each show "3/5".
void MilestoneMaterialsPanelScript::AddMaterials(MaterialType materialType, int addedMaterialsAmount) {
    const auto r = static_cast<std::size_t>(materialType);
    // The cast to an unsigned type makes a negative value very large, so this one test covers both
    // ends of the array.
    if (r >= kOrder.size()) return;
    engine::ScreenObject* counter = materialsCounter[r].get();
    if (!counter) return;
    const int held = Held(availableMaterials, materialType);
    const int needed = Required(requiredMaterials, materialType);
    const int now = held + addedMaterialsAmount;
    // Compares the new total with the need, so the completed look starts with the call that
    // reaches it. A rarity with no need is left out, as zero would count as reached at once.
    if (needed > 0 && now >= needed && !materialsCompleted[r]) SetMaterialsCompleted(counter);
    if (auto* animator = counter->GetComponent<engine::Animator>())
        animator->Play(materialType == MaterialType::Unique ? STATE_UNIQUE_MATERIAL : STATE_MATERIALS);
    // The total is not capped at the need: 4 held plus 3 added against 5 reads "7/5".
    if (auto* amount = reward_widgets::ComponentAt<engine::Text>(counter, "amount")) amount->text = Ratio(now, needed);
}

// Turns a counter from its short look to its completed one after 0.15 seconds, so the counter's
// animation, started by AddMaterials right after this call, is already running. The icon then
// takes another 0.25 seconds to become opaque, while the tick, dark layer and text colour change
// at once.
void MilestoneMaterialsPanelScript::SetMaterialsCompleted(engine::ScreenObject* panelTransform) {
    if (!panelTransform) return;
    // The panel or the counter may be destroyed during the delay, so the callback holds weak
    // references and does nothing if either is gone.
    engine::Weak<engine::ScreenObject> counter(panelTransform);
    engine::Weak<MilestoneMaterialsPanelScript> self(this);
    Seq()
        .DelayedCall(0.15f,
                     [self, counter] {
                         MilestoneMaterialsPanelScript* me = self.get();
                         engine::ScreenObject* c = counter.get();
                         if (!me || !c) return;
                         if (auto* icon = reward_widgets::ComponentAt<engine::Image>(c, "material icon"))
                             Seq().Play(engine::tween::Fade(icon, 1, 0.25f))->SetOwner(me);
                         reward_widgets::SetActive(c, "completed icon", true);
                         reward_widgets::SetActive(c, "material dark layer", false);
                         if (auto* amount = reward_widgets::ComponentAt<engine::Text>(c, "amount"))
                             amount->color = engine::Color::White();
                     })
        ->SetOwner(this);
}
