// Starts the analytics service once (its dependency check, then the standard login event) and attaches
// the push-messaging listeners on request of the notification manager.
#pragma once

#include "core/BaseManager.h"
#include "platform/analytics.h"

class AnalyticsPlatformManager : public BaseManager<AnalyticsPlatformManager> {
  public:
    engine::DependencyStatus dependencyStatus = engine::DependencyStatus::UnavailableOther;
    bool messagingListenerActive = false;

    void StartMessagingListeners();
    void StopMessagingListeners();
    void OnTokenReceived(const engine::PushTokenEvent& token);
    void OnMessageReceived(const engine::PushMessageEvent& message);
    void InitializeAnalytics();

    void Start() override;
    void OnDestroy() override;

  private:
    void OnDependencyResult(engine::DependencyStatus status);

    int tokenListenerId_ = 0;
    int messageListenerId_ = 0;
};
