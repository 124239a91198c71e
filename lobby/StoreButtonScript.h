// The lobby's store button: "Free Tickets" and a badge while the hourly bonus waits, its countdown until
// then.
#pragma once

#include "lobby/CountdownButtonScript.h"

class StoreButtonScript : public CountdownButtonScript {
  public:
    static constexpr const char* AVAILABLE_TEXT = "Free Tickets";

    bool bonusAvailable = false;

    void SetHourlyBonusAvailable(bool available) { SetAvailable(available); }

  protected:
    bool SourceAvailable() const override;
    std::string SourceCountdown() const override;
    const char* AvailableText() const override { return AVAILABLE_TEXT; }
    std::function<void()>* ListenerSlot() const override;
    bool& AvailableFlag() override { return bonusAvailable; }
};
