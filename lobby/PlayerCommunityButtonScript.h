// The lobby's player community button and its new-survey badge. The badge shows while the configured
// survey is enabled, unlocked at the player's level and not yet opened by this player.
#pragma once

#include <functional>
#include <string>

#include "platform/object.h"

class PlayerCommunityButtonScript : public engine::Behaviour {
  public:
    static constexpr const char* KEY_LAST_SURVEY_POPUP_OPENED = "last_survey_popup_opened_";

    engine::Weak<engine::ScreenObject> notificationIcon;
    std::function<void()> buttonClickedCallback;
    bool newSurveyAvailable = false;

    void Start() override { Init(); }
    // Works the badge out again.
    void Init();
    void SetButtonCallback(std::function<void()> callback) { buttonClickedCallback = std::move(callback); }
    void OnButtonClicked();
    // The survey was opened from the community popup.
    void OnSurveyOpened();

  private:
    void ShowBadge(bool on);
};
