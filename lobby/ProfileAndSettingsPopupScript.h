// The profile popup: a player tab (identity, statistics, trophies, the way to rename and re-picture
// oneself, to back the account up and to restore one) and a settings tab (six switches, the privacy page,
// the support mail). The backup and restore popups open on top of it; it stays open underneath.
#pragma once

#include <functional>

#include "core/widgets/SmallPopup.h"

class ProfilePanelScript;
class SettingsPanelScript;

class ProfileAndSettingsPopupScript : public SmallPopup {
  public:
    engine::Weak<engine::ScreenObject> playerTabContent;
    engine::Weak<engine::ScreenObject> settingsTabContent;
    // Each tab button's first child is its look while the other tab is chosen.
    engine::Weak<engine::Button> playerTabButton;
    engine::Weak<engine::Button> settingsTabButton;
    std::function<void()> editProfileCallback;
    std::function<void()> editAvatarCallback;
    engine::Prefab saveProfilePopupTemplate;
    engine::Prefab restoreProfilePopupTemplate;

    void Start() override;
    void SetEditProfileCallback(std::function<void()> callback) { editProfileCallback = std::move(callback); }
    void SetEditAvatarCallback(std::function<void()> callback) { editAvatarCallback = std::move(callback); }

    void OnPlayerTabClicked();
    void OnSettingsTabClicked();
    void OnEditProfileButtonClicked();
    void OnChangeAvatarButtonClicked();
    void OnSaveProfileButtonClicked();
    void OnRestoreProfileButtonClicked();

  protected:
    void Layout() override;

  private:
    void ShowTab(bool playerTab);
    void OpenOnTop(const engine::Prefab& popupTemplate, const char* name);
};
