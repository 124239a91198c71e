// The notification permission and the game's notification switch, over the device's notifications.
#pragma once

#include <functional>

#include "core/BaseManager.h"

enum class NotificationsStatus {
    NOTIFICATION_STATUS_NOT_DETERMINED = 0,
    NOTIFICATION_STATUS_ACCEPTED = 1,
    NOTIFICATION_STATUS_DENIED = 2,
};

class GameNotificationsManager : public BaseManager<GameNotificationsManager> {
  public:
    static constexpr const char* KEY_NOTIFICATIONS_ENABLED = "notifications_enabled_param";

    // The runtime permission request; the callback (when given) gets the answer.
    void StartPermissionRequest(std::function<void(bool)> callback);
    // Off: the reminders are cancelled and the switch goes off. On: the switch goes on when the device
    // lets the app notify, otherwise the permission is asked for (the runtime request when never asked,
    // the system's settings when denied) and the switch follows the answer.
    void SetNotificationsEnabled(bool active, std::function<void(bool)> enabledCallback);
    NotificationsStatus GetPermissionStatus() const;
    bool ArePushNotificationsAvailable() const;

  private:
    static void StoreSwitch(bool on);
};
