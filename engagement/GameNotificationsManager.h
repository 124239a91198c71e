// The notification permission and the game's notification switch, kept in step with what the system
// allows; sending and cancelling the local reminders.
#pragma once

#include <functional>
#include <string>

#include "core/BaseManager.h"
#include "platform/formats.h"
#include "platform/tasks.h"

enum class NotificationsStatus {
    NONE = 0,
    NOTIFICATION_STATUS_ACCEPTED = 1,
    NOTIFICATION_STATUS_DENIED = 2,
    NOTIFICATION_STATUS_DEFINITIVE_DENIED = 3,
    NOTIFICATION_STATUS_NOT_REQUESTED = 4,
};

const char* NotificationsStatusName(NotificationsStatus status);

class GameNotificationsManager : public BaseManager<GameNotificationsManager> {
  public:
    static constexpr const char* KEY_NOTIFICATIONS_ENABLED = "notifications_enabled_param";
    static constexpr const char* CHANNEL_ID = "channel_id";

    std::function<void(bool)> permissionRequestResultCallback;
    std::function<void(bool)> forcedRequestCallback;
    // The system's notification settings were opened; the answer comes with the next focus gain.
    bool forcedRequestStarted = false;

    void Start() override;
    void OnApplicationFocus(bool focused) override;

    NotificationsStatus GetPermissionStatus() const;
    // Whether the system lets the app notify.
    static bool ArePushNotificationsAvailable();
    // Off: the reminders are cancelled and the switch goes off. On: the switch goes on when the system
    // lets the app notify; otherwise the permission is asked for (the runtime request when never asked,
    // the system's settings page after an answer) and the switch follows the answer. Off Android, or
    // while a request of the system is still open, the answer is false at once.
    void SetNotificationsEnabled(bool on, std::function<void(bool)> answer);
    // The runtime request (Android only). A grant turns the switch on; the callback, when given, gets
    // the answer.
    void StartPermissionRequest(std::function<void(bool)> callback);
    // Android only: the system's notification settings page; the callback gets the answer on return.
    void ForcedRequestNotifications(std::function<void(bool)> callback);
    void SendNotification(const std::string& title, const std::string& message, engine::TimeSpan delay,
                          const std::string& data);
    static void ClearPendingNotifications();

  private:
    engine::Task RequestPermission();
    static void SwitchOn();
    static void SwitchOff();
    static bool OnAndroid();
    engine::TaskId request_{};
};
