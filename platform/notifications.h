// The device's local notifications: the runtime permission, whether the app may notify, the system's
// notification settings and the scheduled reminders.
#pragma once

#include <functional>

namespace engine {

enum class NotificationPermission { NotAsked = 0, Granted = 1, Denied = 2 };

class Notifications {
  public:
    virtual ~Notifications() = default;
    virtual NotificationPermission Permission() const = 0;
    // Whether the device's notification settings let the app notify.
    virtual bool Enabled() const = 0;
    // The runtime request; the callback runs once with the answer (granted or not).
    virtual void RequestPermission(std::function<void(bool granted)> onResult) = 0;
    // The system's notification settings of the app; the callback runs when the player comes back, with
    // whether the app may notify then.
    virtual void OpenSettings(std::function<void(bool enabled)> onReturn) = 0;
    virtual void CancelAll() = 0;
};

}  // namespace engine
