// The player's switches as the features that only read one see them. app/ installs the settings
// manager's answers through engine::Services; a test installs its own.
#pragma once

class SoundSwitch {
  public:
    virtual ~SoundSwitch() = default;
    virtual bool IsSoundEnabled() const = 0;
};

class VibrationSwitch {
  public:
    virtual ~VibrationSwitch() = default;
    virtual bool IsVibrationEnabled() const = 0;
};

// Whether the system lets the app show notifications (the notification manager's answer).
class NotificationPermission {
  public:
    virtual ~NotificationPermission() = default;
    virtual bool PushNotificationsAvailable() const = 0;
};
