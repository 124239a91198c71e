// The window runner's notifications: the permission and the player's answers as the headless stand-in
// has them (from the run settings), and the reminders that fall due while the window is minimised shown
// on the desktop through the session's notification service.
#pragma once

#include <string>

#include "platform/headless/HeadlessNotifications.h"

class DesktopNotifications : public engine::HeadlessNotifications {
  public:
    DesktopNotifications(engine::HeadlessNotificationsSettings settings, const std::string& appName);
    ~DesktopNotifications() override;
    DesktopNotifications(const DesktopNotifications&) = delete;
    DesktopNotifications& operator=(const DesktopNotifications&) = delete;

    // Shows, once each, the scheduled reminders whose fire time has come by `localNow`.
    void ShowDue(engine::DateTime localNow);

  private:
    bool initialised_ = false;
};
