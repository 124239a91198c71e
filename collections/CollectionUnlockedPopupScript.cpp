/*
 * Fills the popup with the collection's name and icon and schedules its sound; the icon and sound
 * part is static and takes the popup as a parameter, so the power-up variant can use it too.
 */
#include "collections/CollectionUnlockedPopupScript.h"

#include "collections/CollectionsSpritesManager.h"
#include "collections/RewardWidgets.h"
#include "platform/frame.h"
#include "platform/sequencer.h"

void CollectionUnlockedPopupScript::ShowCollection(PopupAnimator& popup, engine::Image* image,
                                                   const std::string& collectionId,
                                                   const engine::Weak<engine::AudioSource>& sound, float delay) {
    if (image)
        if (const CollectionsSpritesManager* sprites = CollectionsSpritesManager::Instance()) {
            // When the lookup gives an empty sprite name, the image keeps the sprite it already
            // has.
            const std::string icon = sprites->GetCollectionBingoIconSprite(collectionId);
            if (!icon.empty()) image->sprite = icon;
        }
    if (!sound || !reward_widgets::SoundOn()) return;
    // The audio source may be destroyed during the delay, so the call holds a weak reference by
    // value and checks it again when it runs.
    engine::Engine::Current()
        .sequencer()
        .DelayedCall(delay,
                     [sound] {
                         if (engine::AudioSource* source = sound.get()) source->Play();
                     })
        ->SetOwner(&popup);
}

void CollectionUnlockedPopupScript::Init(const std::string& collectionName, const std::string& collectionId) {
    if (engine::Text* name = collectionNameText.get()) name->text = reward_widgets::EscapeRichText(collectionName);
    ShowCollection(*this, collectionImage.get(), collectionId, collectionUnlockedSfx, sfxDelay);
}
