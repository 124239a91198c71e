// Reminds the player to back up the account; the reminder interval comes from the configuration.
#pragma once

#include "platform/engine.h"

class SaveQRCodeNotifyManager : public engine::Behaviour {
  public:
    float reminderIntervalMinutes = 1;

    // Takes the configuration's `SaveQrCodeCooldown`.
    void Configure(int saveQrCodeCooldown) { reminderIntervalMinutes = static_cast<float>(saveQrCodeCooldown); }
};
