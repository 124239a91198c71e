// The device's local notifications: one channel registered at start, reminders sent with a fire time on
// the device's own clock, the app's permission with its runtime request (whose status is polled), the
// app's notification settings page, and whether the system lets the app notify at all.
#pragma once

#include <string>

#include "platform/formats.h"

namespace engine {

// RequestPending while the runtime request waits for the player's answer.
enum class NotificationPermission { NotRequested = 0, Allowed = 1, Denied = 2, DeniedForGood = 3, RequestPending = 4 };

enum class NotificationImportance { Low = 0, Default = 1, High = 2 };

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    NotificationImportance importance = NotificationImportance::Default;
};

struct LocalNotification {
    std::string title;
    std::string text;
    DateTime fireTime;  // device local time
    std::string data;   // handed back to the app when the player opens it
    std::string channelId;
};

class Notifications {
  public:
    virtual ~Notifications() = default;
    // Registers the channel and cancels every notification still pending.
    virtual void Initialize(const NotificationChannel& channel) = 0;
    virtual void Send(const LocalNotification& notification) = 0;
    virtual void CancelAll() = 0;
    virtual NotificationPermission Permission() const = 0;
    // Starts the runtime request; Permission() stays RequestPending until the player answers.
    virtual void RequestPermission() = 0;
    // The app's page in the system's notification settings; the player comes back with a focus gain.
    virtual void OpenSettings() = 0;
    // Whether the system lets the app notify.
    virtual bool Enabled() const = 0;
};

}  // namespace engine
