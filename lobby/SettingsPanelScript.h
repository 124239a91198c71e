// The settings tab of the profile popup: six switches, the privacy-policy page and the support mail.
#pragma once

#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/share.h"

class SettingsToggleScript;

class SettingsPanelScript : public engine::Behaviour {
  public:
    static constexpr const char* LOG_FILE_PREFIX = "log_file_";
    static constexpr const char* LOG_FILE_SUFFIX = ".log";

    engine::Weak<SettingsToggleScript> voiceToggle, soundToggle, musicToggle, notificationsToggle, vibrationsToggle,
        swipeToggle;
    std::string privacyPolicyUrl;

    void Start() override;
    void OnApplicationFocus(bool focused) override;

    void OnVoiceToggleClicked(bool state);
    void OnSoundToggleClicked(bool state);
    void OnMusicToggleClicked(bool state);
    void OnNotificationsToggleClicked(bool state);
    void OnVibrationsToggleClicked(bool state);
    void OnSwipeToggleClicked(bool state);
    void OnPrivacyPolicyButtonClicked();
    void OnSupportButtonClicked();

    // The support mail: the player's name and id, to the log-submit address, with the log viewer's saved
    // logs ("log_file_*.log" in the cache folder, nothing else) newest first.
    static engine::ShareRequest SupportMailRequest();

  private:
    void InitNotificationsToggle(bool enabled);
    // Answers of earlier taps that arrive late are dropped.
    int notificationsRequest_ = 0;
};
