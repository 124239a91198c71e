/*
 * Shows the congratulations for a finished collection and pays its reward when OK is tapped. Init
 * looks the reward up, keeps it in collectionReward and picks the matching picture;
 * OnOKButtonClicked later pays from that stored value and starts the exit. Init therefore has to
 * run before the tap, or there is nothing to pay.
 */
#include "collections/CollectionCompletedPopupScript.h"

#include "collections/CollectionsDataManager.h"
#include "collections/RewardWidgets.h"
#include "core/CurrenciesManager.h"
#include "platform/audio.h"
#include "platform/frame.h"
#include "platform/sequencer.h"
#include "platform/ui.h"

void CollectionCompletedPopupScript::Init(const std::string& collectionName, const std::string& collectionId) {
    if (collectionNameText)
        collectionNameText->text = "Well done! You have completed " + reward_widgets::EscapeRichText(collectionName);
    if (collectionIconImage)
        for (const CollectionPopUpIcon& icon : collectionIconSprites)
            if (icon.collectionId == collectionId) {
                // The first entry with this id wins; with no match the image keeps its present
                // picture.
                collectionIconImage->sprite = icon.sprite;
                break;
            }
    const CollectionsDataManager* data = CollectionsDataManager::Instance();
    const CraftingReward* reward = data ? data->GetCollectionCraftReward(collectionId) : nullptr;
    // Stored by value because payment comes later, at the tap. Finding none clears a reward left
    // from an earlier Init.
    collectionReward = reward ? std::optional<CraftingReward>(*reward) : std::nullopt;
    std::string sprite;
    if (collectionReward) {
        if (collectionReward->type == "coins") sprite = coinRewardSprite;
        else if (collectionReward->type == "tickets") sprite = ticketRewardSprite;
        else if (collectionReward->type == "gems") sprite = gemRewardSprite;
    }
    // No reward, or one of a kind the popup cannot pay: neither icon nor amount.
    const bool shown = !sprite.empty();
    if (rewardImage) {
        rewardImage->object().SetActive(shown);
        if (!sprite.empty()) rewardImage->sprite = sprite;
    }
    if (rewardAmount) {
        rewardAmount->object().SetActive(shown);
        // Only a found reward sets the sprite, so collectionReward has a value whenever shown is
        // true.
        if (shown) rewardAmount->text = "x" + std::to_string(collectionReward->amount);
    }
    AnimateEnter();
    if (collectionCompletedSfx && reward_widgets::SoundOn()) {
        // The sound may be destroyed during the delay, so the call holds it weakly.
        engine::Weak<engine::AudioSource> sound(collectionCompletedSfx);
        engine::Engine::Current()
            .sequencer()
            .DelayedCall(sfxDelay,
                         [sound] {
                             if (engine::AudioSource* s = sound.get()) s->Play();
                         })
            ->SetOwner(this);
    }
}

void CollectionCompletedPopupScript::OnOKButtonClicked() {
    if (paid_) return;
    // Set before paying, so a second tap during the exit delay stops at the check above. Init does
    // not clear it.
    paid_ = true;
    if (collectionReward)
        if (CurrenciesManager* wallet = CurrenciesManager::Instance()) {
            const engine::Vec2 origin = reward_widgets::WorldPosition(rewardImage ? &rewardImage->object() : &object());
            if (collectionReward->type == "coins") wallet->AddCoins(collectionReward->amount, FLYING_ICONS, origin);
            else if (collectionReward->type == "tickets")
                wallet->AddTickets(collectionReward->amount, FLYING_ICONS, origin);
            else if (collectionReward->type == "gems") wallet->AddGems(collectionReward->amount, FLYING_ICONS, origin);
        }
    engine::Weak<CollectionCompletedPopupScript> self(this);
    // Starts the exit half a second later even when there was no reward or no wallet, so the popup
    // still closes.
    engine::Engine::Current()
        .sequencer()
        .DelayedCall(
            EXIT_DELAY,
            [self] {
                if (auto* p = self.get()) p->AnimateExit();
            },
            true)
        ->SetOwner(this);
}
