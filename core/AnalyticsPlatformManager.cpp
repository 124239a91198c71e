/*
 * Checks the analytics dependencies at start, registers the login event once they are available,
 * and listens for push tokens and messages, which it only logs. Start leads through the check's
 * callback to OnDependencyResult and, on success, to InitializeAnalytics. Listening is independent
 * of that path: StartMessagingListeners and StopMessagingListeners share a flag and two listener
 * ids, and OnDestroy stops whatever is still attached.
 */
#include "core/AnalyticsPlatformManager.h"

#include "core/AnalyticsManager.h"
#include "core/GlobalVars.h"
#include "platform/services.h"

namespace {
void Log(const std::string& method, const std::string& message) {
    GlobalVars::ShowLog("AnalyticsPlatformManager", method, message);
}
}  // namespace

void AnalyticsPlatformManager::Start() {
    auto* analytics = engine::Services::Get<engine::Analytics>();
    if (!analytics) {
        Log("Start", "No analytics service");
        return;
    }
    // The result may arrive after this manager is destroyed; the weak reference then turns the
    // callback into a no-op.
    engine::Weak<AnalyticsPlatformManager> self(this);
    analytics->CheckAndFixDependencies([self](engine::DependencyStatus status) {
        if (auto* m = self.get()) m->OnDependencyResult(status);
    });
}

void AnalyticsPlatformManager::OnDependencyResult(engine::DependencyStatus status) {
    // Stored before the branch, so the status of a failed check can be read afterwards too.
    dependencyStatus = status;
    if (status == engine::DependencyStatus::Available) {
        InitializeAnalytics();
        return;
    }
    Log("Start", std::string("Could not resolve all analytics dependencies: ") + engine::DependencyStatusName(status));
}

void AnalyticsPlatformManager::InitializeAnalytics() {
    Log("InitializeAnalytics", "Registering login event");
    auto* analytics = engine::Services::Get<engine::Analytics>();
    // The service names its own login event, with "login" as the fallback. Going through
    // AnalyticsManager keeps the live-environment gate in force for this event as well.
    AnalyticsManager::RegisterCustomEvent(analytics ? analytics->LoginEventName() : std::string("login"));
}

void AnalyticsPlatformManager::StartMessagingListeners() {
    if (messagingListenerActive) return;
    // Set before the service lookup: the flag means listening was requested, and it is true even
    // when there is no push service. A repeated call returns above, so listeners are not added
    // twice.
    messagingListenerActive = true;
    Log("StartMessagingListeners", "Push notification listener started");
    auto* push = engine::Services::Get<engine::PushMessaging>();
    if (!push) return;
    engine::Weak<AnalyticsPlatformManager> self(this);
    tokenListenerId_ = push->AddTokenReceivedListener([self](const engine::PushTokenEvent& e) {
        if (auto* m = self.get()) m->OnTokenReceived(e);
    });
    messageListenerId_ = push->AddMessageReceivedListener([self](const engine::PushMessageEvent& e) {
        if (auto* m = self.get()) m->OnMessageReceived(e);
    });
}

void AnalyticsPlatformManager::StopMessagingListeners() {
    if (!messagingListenerActive) return;
    messagingListenerActive = false;
    auto* push = engine::Services::Get<engine::PushMessaging>();
    if (!push) return;
    // Removal needs the ids returned by the Add calls, so they are cleared only afterwards.
    push->RemoveTokenReceivedListener(tokenListenerId_);
    push->RemoveMessageReceivedListener(messageListenerId_);
    tokenListenerId_ = messageListenerId_ = 0;
}

void AnalyticsPlatformManager::OnTokenReceived(const engine::PushTokenEvent&) {
    // The token itself stays out of the log.
    Log("OnTokenReceived", "Received registration token");
}

void AnalyticsPlatformManager::OnMessageReceived(const engine::PushMessageEvent& message) {
    Log("OnMessageReceived", "Received a new message from: " + message.message.from);
}

void AnalyticsPlatformManager::OnDestroy() { StopMessagingListeners(); }
