// Notifications whose status and answers a test or run sets; every call is recorded.
#pragma once

#include <string>
#include <vector>

#include "platform/notifications.h"

namespace engine {

class HeadlessNotifications : public Notifications {
  public:
    NotificationPermission permission = NotificationPermission::NotAsked;
    bool enabled = false;
    // What the runtime request and the settings screen answer.
    bool grantOnRequest = true;
    bool enabledAfterSettings = true;
    std::vector<std::string> calls;

    NotificationPermission Permission() const override { return permission; }
    bool Enabled() const override { return enabled; }
    void RequestPermission(std::function<void(bool granted)> onResult) override {
        calls.push_back("RequestPermission");
        permission = grantOnRequest ? NotificationPermission::Granted : NotificationPermission::Denied;
        enabled = grantOnRequest;
        if (onResult) onResult(grantOnRequest);
    }
    void OpenSettings(std::function<void(bool enabled)> onReturn) override {
        calls.push_back("OpenSettings");
        enabled = enabledAfterSettings;
        if (enabled) permission = NotificationPermission::Granted;
        if (onReturn) onReturn(enabled);
    }
    void CancelAll() override { calls.push_back("CancelAll"); }
};

}  // namespace engine
