// The avatar popup: the avatar grid; the choice is saved when the popup closes, and only when it differs
// from the player's avatar.
#pragma once

#include <functional>

#include "core/widgets/SmallPopup.h"

class PlayerAvatarSelectorScript;

class PlayerAvatarPopupScript : public SmallPopup {
  public:
    engine::Weak<PlayerAvatarSelectorScript> avatarSelectorScript;
    std::function<void()> avatarChangedCallback;
    int selectedAvatarIndex = 0;

    void Init(std::function<void()> onAvatarChanged);
    void Start() override;
    void OnAvatarChanged(int index) { selectedAvatarIndex = index; }
    void OnCloseButtonClicked() override;

  protected:
    void Layout() override;
};
