// The one road of the game's analytics events: they reach the analytics service only in the live
// environment. User id and user properties are set in every environment.
#pragma once

#include <string>
#include <vector>

#include "platform/analytics.h"
#include "platform/object.h"

class AnalyticsManager : public engine::Behaviour {
  public:
    // Sends are fire-and-forget; a missing service drops them.
    static void RegisterCustomEvent(const std::string& eventName);
    static void RegisterCustomEvent(const std::string& eventName, const std::string& ParameterKey,
                                    const std::string& parameterValue);
    static void RegisterCustomEvent(const std::string& eventName,
                                    const std::vector<engine::AnalyticsParameter>& parameters);

    static void SetUserId(const std::string& userId);
    static void SetUserProperty(const std::string& name, const std::string& value);

    // True when events reach the service (the live environment).
    static bool EventsEnabled();

    void Awake() override;

  private:
    // The development log line of an event (a debug line, so only while DEBUG is on); parameters are
    // not logged.
    static void LogEvent(const std::string& eventName);
    static void LogEvent(const std::string& eventName, const std::string& ParameterKey,
                         const std::string& parameterValue);
    static void LogEvent(const std::string& eventName, const std::vector<engine::AnalyticsParameter>& parameters);
};
