/*
 * Passes reminders that have fallen due to the desktop through libnotify and then drops them from
 * the inherited schedule. The library is started in the constructor and shut down in the
 * destructor only if that start succeeded.
 */
#include "app/desktop/DesktopNotifications.h"

#include <libnotify/notify.h>

#include <algorithm>

#include "platform/log.h"

DesktopNotifications::DesktopNotifications(engine::HeadlessNotificationsSettings settings, const std::string& appName)
    : HeadlessNotifications(settings), initialised_(notify_init(appName.c_str()) != 0) {
    if (!initialised_) engine::Log::Warning("Desktop notifications unavailable: no notification service");
}

DesktopNotifications::~DesktopNotifications() {
    if (initialised_) notify_uninit();
}

void DesktopNotifications::ShowDue(engine::DateTime localNow) {
    auto due = [localNow](const engine::LocalNotification& n) { return n.fireTime <= localNow; };
    for (const engine::LocalNotification& n : scheduled) {
        // Without the service nothing is shown, but due reminders are still erased below, so they
        // do not pile up.
        if (!due(n) || !initialised_) continue;
        NotifyNotification* shown = notify_notification_new(n.title.c_str(), n.text.c_str(), nullptr);
        GError* error = nullptr;
        if (!notify_notification_show(shown, &error)) {
            engine::Log::Warning(std::string("Desktop notification not shown: ") +
                                 (error && error->message ? error->message : "unknown error"));
            if (error) g_error_free(error);
        }
        g_object_unref(shown);
    }
    // Erases by the same test as the loop, so a reminder whose display failed is not tried again.
    scheduled.erase(std::remove_if(scheduled.begin(), scheduled.end(), due), scheduled.end());
}
