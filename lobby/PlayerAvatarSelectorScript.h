// The avatar grid of the avatar and username popups: one button per avatar of the catalogue, the chosen
// one highlighted; a tap highlights it and tells the popup. The grid panel can slide in and out.
#pragma once

#include <functional>
#include <vector>

#include "lobby/PlayerAvatarSpritesManager.h"
#include "platform/object.h"

class PlayerAvatarSelectorScript : public engine::Behaviour {
  public:
    static constexpr float MOVE_DURATION = 0.25f;
    static constexpr float MOVE_BOUNCE_DURATION = 0.1f;
    static constexpr float HIGHLIGHT_SECONDS = 0.2f;
    static constexpr float OFF_SCREEN_X = 2500;
    static constexpr float BOUNCE_X = -45;

    engine::Weak<engine::ScreenObject> gridParent;
    // Fills a button with the children "avatar image" (picture and tap target) and "selection".
    engine::Prefab avatarButtonTemplate;
    std::vector<engine::Weak<engine::ScreenObject>> avatarTransforms;
    int lastSelectedAvatarIndex = -1;
    std::function<void(int)> avatarSelectedCallback;
    engine::Weak<engine::ScreenObject> containerRectTransform;

    // An index outside the catalogue highlights the first avatar.
    void Init(const std::vector<PlayerAvatarSpritesManager::AvatarSprite>& avatarSprites, int selectedAvatarIndex);
    void OnAvatarClicked(int index);
    void SetOnAvatarChangedCallback(std::function<void(int)> callback) { avatarSelectedCallback = std::move(callback); }
    void AnimatePanelEnter(float delay);
    void AnimatePanelExit();

    // The default button: a round picture and a ring behind it.
    static engine::Prefab DefaultButtonTemplate();
    // The four-column grid "AvatarGrid" under the container, with its selector.
    static PlayerAvatarSelectorScript* MakeGrid(engine::ScreenObject* container);

  private:
    engine::ScreenObject* Selection(int index) const;
};
