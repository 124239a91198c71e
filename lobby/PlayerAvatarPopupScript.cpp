/*
 * Lets the player pick an avatar and holds the choice in selectedAvatarIndex until the popup
 * closes. Layout builds the grid, Init loads the stored index and fills the grid, and Start
 * connects taps to OnAvatarChanged.
 */
#include "lobby/PlayerAvatarPopupScript.h"

#include "core/MasterDataSaver.h"
#include "lobby/PlayerAvatarSelectorScript.h"
#include "lobby/PlayerAvatarSpritesManager.h"
#include "platform/ui.h"

void PlayerAvatarPopupScript::Layout() {
    engine::ScreenObject* container = panel.get();
    if (!container) return;
    SetBody("Choose your picture");
    if (engine::Text* body = bodyText.get()) body->object().rect.anchoredPosition.y = 480;
    PlayerAvatarSelectorScript* selector = PlayerAvatarSelectorScript::MakeGrid(container);
    avatarSelectorScript = engine::Weak<PlayerAvatarSelectorScript>(selector);
}

void PlayerAvatarPopupScript::Init(std::function<void()> onAvatarChanged) {
    avatarChangedCallback = std::move(onAvatarChanged);
    const MasterDataSaver* store = MasterDataSaver::Instance();
    selectedAvatarIndex = store ? store->avatarIndex : 0;
    const PlayerAvatarSpritesManager* avatars = PlayerAvatarSpritesManager::Instance();
    // The selector highlights the first avatar for an index outside the catalogue, but
    // selectedAvatarIndex keeps the stored value, so closing without a tap saves nothing.
    if (PlayerAvatarSelectorScript* selector = avatarSelectorScript.get())
        selector->Init(avatars ? avatars->avatarSprites : std::vector<PlayerAvatarSpritesManager::AvatarSprite>{},
                       selectedAvatarIndex);
}

void PlayerAvatarPopupScript::Start() {
    SmallPopup::Start();
    engine::Weak<PlayerAvatarPopupScript> self(this);
    if (PlayerAvatarSelectorScript* selector = avatarSelectorScript.get())
        selector->SetOnAvatarChangedCallback([self](int index) {
            if (auto* p = self.get()) p->OnAvatarChanged(index);
        });
}

void PlayerAvatarPopupScript::OnCloseButtonClicked() {
    // A second tap during the exit must not save and notify again.
    if (IsExiting()) return;
    MasterDataSaver* store = MasterDataSaver::Instance();
    if (store && selectedAvatarIndex != store->avatarIndex) {
        store->UpdatePlayerAvatarIndex(selectedAvatarIndex);
        // Runs after the store is updated. The copy keeps the function alive even if the call
        // replaces avatarChangedCallback.
        if (std::function<void()> changed = avatarChangedCallback) changed();
    }
    Close();
}
