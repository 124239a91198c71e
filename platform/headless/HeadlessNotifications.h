// Notifications whose permission and answers a run or a test sets. Every call is recorded, and the
// reminders sent and not cancelled are kept.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/notifications.h"

namespace engine {

struct HeadlessNotificationsSettings {
    NotificationPermission permission = NotificationPermission::NotRequested;
    // What the player answers the runtime request, one frame after it: Allowed, Denied, DeniedForGood, or
    // RequestPending (never answered).
    NotificationPermission requestAnswer = NotificationPermission::Allowed;
    // Whether the player lets the app notify on its settings page.
    bool enabledAfterSettings = true;
};

class HeadlessNotifications : public Notifications {
  public:
    explicit HeadlessNotifications(HeadlessNotificationsSettings settings = {});

    NotificationPermission permission;
    bool enabled;
    NotificationPermission requestAnswer;
    bool enabledAfterSettings;
    // In order: "initialize <channel>", "send <title>", "cancel all", "request permission", "open settings".
    std::vector<std::string> calls;
    std::vector<NotificationChannel> channels;
    // Sent since the last cancel.
    std::vector<LocalNotification> scheduled;
    // The runner's part of a visit to the settings page: the app loses the focus and gets it back.
    std::function<void()> onSettingsOpened;

    void Initialize(const NotificationChannel& channel) override;
    void Send(const LocalNotification& notification) override;
    void CancelAll() override;
    NotificationPermission Permission() const override { return permission; }
    void RequestPermission() override;
    void OpenSettings() override;
    bool Enabled() const override { return enabled; }
};

}  // namespace engine
