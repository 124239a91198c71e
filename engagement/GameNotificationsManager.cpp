#include "engagement/GameNotificationsManager.h"

#include "core/GameSettingsManager.h"
#include "platform/notifications.h"
#include "platform/stored_settings.h"

namespace {

engine::Notifications* Device() { return engine::Services::Get<engine::Notifications>(); }

}  // namespace

void GameNotificationsManager::StoreSwitch(bool on) {
    // The player's switch lives in the record (it also writes the mirror); without the switches' manager
    // only the mirror is kept.
    if (GameSettingsManager* switches = GameSettingsManager::Instance()) {
        switches->SetNotificationsEnabled(on);
        return;
    }
    if (auto* settings = engine::Services::Get<engine::StoredSettings>()) {
        settings->SetInt(KEY_NOTIFICATIONS_ENABLED, on ? 1 : 0);
        settings->Save();
    }
}

void GameNotificationsManager::StartPermissionRequest(std::function<void(bool)> callback) {
    engine::Notifications* device = Device();
    if (!device) {
        if (callback) callback(false);
        return;
    }
    device->RequestPermission([callback](bool granted) {
        if (callback) callback(granted);
    });
}

void GameNotificationsManager::SetNotificationsEnabled(bool active, std::function<void(bool)> enabledCallback) {
    engine::Notifications* device = Device();
    auto answer = [enabledCallback](bool on) {
        StoreSwitch(on);
        if (enabledCallback) enabledCallback(on);
    };
    if (!active) {
        if (device) device->CancelAll();
        answer(false);
        return;
    }
    if (!device) {
        answer(false);
        return;
    }
    if (device->Enabled()) {
        answer(true);
        return;
    }
    if (device->Permission() == engine::NotificationPermission::NotAsked) device->RequestPermission(answer);
    else device->OpenSettings(answer);
}

NotificationsStatus GameNotificationsManager::GetPermissionStatus() const {
    const engine::Notifications* device = Device();
    if (!device) return NotificationsStatus::NOTIFICATION_STATUS_NOT_DETERMINED;
    switch (device->Permission()) {
        case engine::NotificationPermission::Granted: return NotificationsStatus::NOTIFICATION_STATUS_ACCEPTED;
        case engine::NotificationPermission::Denied: return NotificationsStatus::NOTIFICATION_STATUS_DENIED;
        case engine::NotificationPermission::NotAsked: break;
    }
    return NotificationsStatus::NOTIFICATION_STATUS_NOT_DETERMINED;
}

bool GameNotificationsManager::ArePushNotificationsAvailable() const {
    const engine::Notifications* device = Device();
    return device && device->Enabled();
}
