// The lobby's free-coins button: "Free Coins" and a badge while free-coins videos are left today, the
// time to the next cycle once they are used up. The lobby shows it only while the videos are offered.
#pragma once

#include "lobby/CountdownButtonScript.h"

class RewardedVideoButtonScript : public CountdownButtonScript {
  public:
    static constexpr const char* AVAILABLE_TEXT = "Free Coins";

    bool videoAvailable = false;
    std::function<void()> buttonCallback;

    void SetVideoAvailable(bool available) { SetAvailable(available); }
    void SetButtonClickedCallback(std::function<void()> callback) { buttonCallback = std::move(callback); }
    void OnVideoButtonClicked();

  protected:
    bool SourceAvailable() const override;
    std::string SourceCountdown() const override;
    const char* AvailableText() const override { return AVAILABLE_TEXT; }
    std::function<void()>* ListenerSlot() const override;
    bool& AvailableFlag() override { return videoAvailable; }
};
