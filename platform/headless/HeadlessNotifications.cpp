/*
 * Simulates the permission dialog and the settings page around a list of scheduled reminders. A
 * request first turns the permission to pending and a later frame settles it, so callers see the
 * same wait as with a real dialog. A visit to the settings page takes effect at once.
 */
#include "platform/headless/HeadlessNotifications.h"

#include "platform/headless/FrameDelivery.h"

namespace engine {

HeadlessNotifications::HeadlessNotifications(HeadlessNotificationsSettings settings)
    : permission(settings.permission),
      enabled(settings.permission == NotificationPermission::Allowed),
      requestAnswer(settings.requestAnswer),
      enabledAfterSettings(settings.enabledAfterSettings) {}

void HeadlessNotifications::Initialize(const NotificationChannel& channel) {
    calls.push_back("initialize " + channel.id);
    channels.push_back(channel);
    // Starting drops the reminders sent so far, while `calls` and `channels` keep their history.
    scheduled.clear();
}

void HeadlessNotifications::Send(const LocalNotification& notification) {
    calls.push_back("send " + notification.title);
    scheduled.push_back(notification);
}

void HeadlessNotifications::CancelAll() {
    calls.push_back("cancel all");
    scheduled.clear();
}

void HeadlessNotifications::RequestPermission() {
    calls.push_back("request permission");
    permission = NotificationPermission::RequestPending;
    // Read now, so changing `requestAnswer` before the next frame affects only later requests.
    const NotificationPermission answer = requestAnswer;
    if (answer == NotificationPermission::RequestPending) return;
    DeliverAfterFrames(1, [this, answer] {
        // If the settings page has granted the permission in the meantime, that result stands and
        // this answer is dropped.
        if (permission != NotificationPermission::RequestPending) return;
        permission = answer;
        enabled = answer == NotificationPermission::Allowed;
    });
}

void HeadlessNotifications::OpenSettings() {
    calls.push_back("open settings");
    enabled = enabledAfterSettings;
    // Switching off leaves the permission alone: Denied stays Denied, and Allowed stays Allowed
    // with `enabled` false.
    if (enabled) permission = NotificationPermission::Allowed;
    if (onSettingsOpened) onSettingsOpened();
}

}  // namespace engine
