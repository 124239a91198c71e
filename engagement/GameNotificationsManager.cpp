/*
 * Keeps the game's notification switch in step with the system's permission and passes local
 * reminders to the system. SetNotificationsEnabled is the main entry: it settles the request at
 * once where it can, and otherwise starts either the runtime request, which a task polls until the
 * player answers, or a trip to the settings page, which OnApplicationFocus concludes. Each route
 * keeps its callback in a member until the answer arrives, so a newer request of the same kind
 * replaces the older callback. SwitchOn and SwitchOff change the stored switch and the messaging
 * listeners together.
 */
#include "engagement/GameNotificationsManager.h"

#include "core/AnalyticsPlatformManager.h"
#include "core/GameSettingsManager.h"
#include "core/GlobalVars.h"
#include "core/ServerTimeManager.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/notifications.h"
#include "platform/services.h"
#include "platform/stored_settings.h"

namespace {

// Looked up afresh at each use and possibly null, so callers check the result before using it.
engine::Notifications* System() { return engine::Services::Get<engine::Notifications>(); }

void StoreSwitch(bool on) {
    // The player's switch lives in the record (it also writes the mirror); without the switches' manager
    // only the mirror is kept.
    if (GameSettingsManager* switches = GameSettingsManager::Instance()) {
        switches->SetNotificationsEnabled(on);
        return;
    }
    if (auto* settings = engine::Services::Get<engine::StoredSettings>()) {
        settings->SetInt(GameNotificationsManager::KEY_NOTIFICATIONS_ENABLED, on ? 1 : 0);
        settings->Save();
    }
}

}  // namespace

// There is no default case, so compilers can warn when a new status is left out; NONE and values
// outside the enum both end at the last return.
const char* NotificationsStatusName(NotificationsStatus status) {
    switch (status) {
        case NotificationsStatus::NOTIFICATION_STATUS_ACCEPTED: return "NOTIFICATION_STATUS_ACCEPTED";
        case NotificationsStatus::NOTIFICATION_STATUS_DENIED: return "NOTIFICATION_STATUS_DENIED";
        case NotificationsStatus::NOTIFICATION_STATUS_DEFINITIVE_DENIED: return "NOTIFICATION_STATUS_DEFINITIVE_DENIED";
        case NotificationsStatus::NOTIFICATION_STATUS_NOT_REQUESTED: return "NOTIFICATION_STATUS_NOT_REQUESTED";
        case NotificationsStatus::NONE: break;
    }
    return "NONE";
}

// A missing device service counts as not being on Android, which keeps the permission requests and
// sending turned off.
bool GameNotificationsManager::OnAndroid() {
    const auto* device = engine::Services::Get<engine::Device>();
    return device && device->Platform() == engine::RuntimePlatform::Android;
}

void GameNotificationsManager::SwitchOn() {
    StoreSwitch(true);
    if (AnalyticsPlatformManager* messaging = AnalyticsPlatformManager::Instance())
        messaging->StartMessagingListeners();
}

void GameNotificationsManager::SwitchOff() {
    StoreSwitch(false);
    if (AnalyticsPlatformManager* messaging = AnalyticsPlatformManager::Instance()) messaging->StopMessagingListeners();
}

void GameNotificationsManager::Start() {
    GlobalVars::ShowLog(std::string("Notifications permission status: ") +
                        NotificationsStatusName(GetPermissionStatus()));
    GlobalVars::ShowLog(std::string("PushNotificationAvailability ArePushNotificationsAvailable status: ") +
                        (ArePushNotificationsAvailable() ? "True" : "False"));
    // Start follows the stored switch, not the permission logged above, and changes neither; it
    // only brings the listeners back for a switch that was left on.
    const GameSettingsManager* switches = GameSettingsManager::Instance();
    if (switches && switches->AreNotificationsEnabled())
        if (AnalyticsPlatformManager* messaging = AnalyticsPlatformManager::Instance())
            messaging->StartMessagingListeners();
}

// NONE covers two cases, no notification service and a request still open. SetNotificationsEnabled
// relies on this to answer false at once in both.
NotificationsStatus GameNotificationsManager::GetPermissionStatus() const {
    const engine::Notifications* system = System();
    if (!system) return NotificationsStatus::NONE;
    switch (system->Permission()) {
        case engine::NotificationPermission::NotRequested:
            return NotificationsStatus::NOTIFICATION_STATUS_NOT_REQUESTED;
        case engine::NotificationPermission::Allowed: return NotificationsStatus::NOTIFICATION_STATUS_ACCEPTED;
        case engine::NotificationPermission::Denied: return NotificationsStatus::NOTIFICATION_STATUS_DENIED;
        case engine::NotificationPermission::DeniedForGood:
            return NotificationsStatus::NOTIFICATION_STATUS_DEFINITIVE_DENIED;
        case engine::NotificationPermission::RequestPending: break;
    }
    return NotificationsStatus::NONE;
}

bool GameNotificationsManager::ArePushNotificationsAvailable() {
    const engine::Notifications* system = System();
    return system && system->Enabled();
}

void GameNotificationsManager::SetNotificationsEnabled(bool on, std::function<void(bool)> answer) {
    if (!on) {
        // Reminders already handed to the system would still fire after the switch goes off, so
        // they are cancelled as well.
        ClearPendingNotifications();
        SwitchOff();
        // The answer is the state the switch ends in, not success or failure, so turning it off
        // reports false.
        if (answer) answer(false);
        return;
    }
    // What the system allows is checked before the permission status, so no request is opened when
    // notifications already work.
    if (ArePushNotificationsAvailable()) {
        SwitchOn();
        if (answer) answer(true);
        return;
    }
    // Either request's outcome is applied the same way.
    auto outcome = [answer](bool allowed) {
        if (allowed) SwitchOn();
        else SwitchOff();
        if (answer) answer(allowed);
    };
    const NotificationsStatus status = GetPermissionStatus();
    // Off Android neither request exists, and a request still open gives nothing to ask: the toggle is
    // told no, so it never shows on while the switch is off.
    if (!OnAndroid() || status == NotificationsStatus::NONE) {
        if (answer) answer(false);
        return;
    }
    // Everything except a first request goes to the settings page, including an accepted
    // permission: with the permission Allowed but Enabled() false, the status is ACCEPTED and only
    // the settings can change the outcome.
    if (status == NotificationsStatus::NOTIFICATION_STATUS_NOT_REQUESTED) StartPermissionRequest(outcome);
    else ForcedRequestNotifications(outcome);
}

void GameNotificationsManager::StartPermissionRequest(std::function<void(bool)> callback) {
    // Stored before the task starts, because the task takes the callback from this member once the
    // player has answered.
    permissionRequestResultCallback = std::move(callback);
    engine::Log::Warning("starting RequestNotificationPermission");
    // One request at a time: the newer caller is the one waiting for the answer.
    StopTask(request_);
    request_ = StartTask(RequestPermission());
}

engine::Task GameNotificationsManager::RequestPermission() {
    engine::Notifications* system = System();
    if (!OnAndroid() || !system) co_return;
    system->RequestPermission();
    // The service is fetched again at each check instead of being held across the wait, so the
    // wait also ends if the service goes away.
    auto pending = [] {
        const engine::Notifications* s = System();
        return s && s->Permission() == engine::NotificationPermission::RequestPending;
    };
    co_await engine::While(pending);
    const engine::Notifications* answered = System();
    // A service that is gone reads as still pending, which leads to the branch that leaves the
    // switch and the callback alone.
    const engine::NotificationPermission permission =
        answered ? answered->Permission() : engine::NotificationPermission::RequestPending;
    bool allowed = false;
    switch (permission) {
        case engine::NotificationPermission::Allowed:
            allowed = true;
            // Granting after the explanation is switching on: the switch and the listeners follow.
            SwitchOn();
            break;
        case engine::NotificationPermission::Denied: engine::Log::Warning("PERMISSION DENIED"); break;
        case engine::NotificationPermission::DeniedForGood:
            engine::Log::Warning("PERMISSION DENIED, DONT ASK AGAIN!");
            break;
        case engine::NotificationPermission::NotRequested:
        case engine::NotificationPermission::RequestPending: co_return;
    }
    // A moved-from std::function has an unspecified content, so the member is emptied explicitly,
    // and before the call, so that nothing the callback stores there gets wiped.
    auto callback = std::move(permissionRequestResultCallback);
    permissionRequestResultCallback = nullptr;
    if (callback) callback(allowed);
}

void GameNotificationsManager::ForcedRequestNotifications(std::function<void(bool)> callback) {
    engine::Notifications* system = System();
    // Leaves before anything is stored, so a later focus gain finds no request to conclude.
    if (!OnAndroid() || !system) return;
    // The callback and the flag are set before the settings open, since the focus gain that ends
    // the trip reads both.
    forcedRequestCallback = std::move(callback);
    forcedRequestStarted = true;
    system->OpenSettings();
}

void GameNotificationsManager::OnApplicationFocus(bool focused) {
    // Leaving for the settings page takes the focus; the answer waits for the return.
    if (!focused || !forcedRequestStarted) return;
    // Reads whether notifications are enabled now, so coming back from the settings without a
    // change gives false.
    const bool enabled = ArePushNotificationsAvailable();
    GlobalVars::ShowLog(enabled ? "Forced request accepted" : "Forced request not accepted");
    // The request is fully reset before the callback runs, so the callback may start another
    // forced request, and later focus gains do not answer this one twice.
    auto callback = std::move(forcedRequestCallback);
    forcedRequestCallback = nullptr;
    forcedRequestStarted = false;
    if (callback) callback(enabled);
}

void GameNotificationsManager::SendNotification(const std::string& title, const std::string& message,
                                                engine::TimeSpan delay, const std::string& data) {
    // Logged ahead of the platform check, so the line appears even where nothing is sent. The cast
    // drops the fraction: a delay of 90 seconds is logged as 1 mins.
    GlobalVars::ShowLog("Registered Local Notification : " + title + " / " + message +
                        ",  DelayFromNow : " + std::to_string(static_cast<long long>(delay.TotalMinutes())) + " mins");
    engine::Notifications* system = System();
    if (!OnAndroid() || !system) return;
    engine::LocalNotification notification;
    notification.title = title;
    notification.text = message;
    // The system takes a point in time, not a delay, so the delay is added to the device's local
    // time at the moment of sending.
    notification.fireTime = ServerTimeManager::DeviceLocalNow() + delay;
    notification.data = data;
    notification.channelId = CHANNEL_ID;
    system->Send(notification);
}

// Unlike sending, this has no Android check and runs wherever the service exists. It cancels all
// pending notifications at once, with no way to keep a single one.
void GameNotificationsManager::ClearPendingNotifications() {
    engine::Notifications* system = System();
    if (!system) return;
    system->CancelAll();
    GlobalVars::ShowLog("Pending local notifications cancelled");
}
