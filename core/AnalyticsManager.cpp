/*
 * Sends game events to the analytics service and writes them to the development log. The three
 * RegisterCustomEvent overloads take the same path: EventsEnabled gates the service call, then the
 * matching LogEvent runs whether or not anything was sent. The user id and user properties skip
 * that gate and need only a service.
 */
#include "core/AnalyticsManager.h"

#include "core/GlobalVars.h"
#include "platform/json.h"
#include "platform/services.h"

namespace {
// Looked up on each call rather than kept; the result can be null, so callers check it.
engine::Analytics* Service() { return engine::Services::Get<engine::Analytics>(); }
}  // namespace

bool AnalyticsManager::EventsEnabled() {
    GlobalVars* g = GlobalVars::Instance();
    // Without a GlobalVars instance events count as disabled: an event registered then is not
    // sent, only passed to the log.
    return g && g->bingoGameEnv == BingoGameEnv::live;
}

void AnalyticsManager::Awake() { object().DontDestroyOnLoad(); }

void AnalyticsManager::RegisterCustomEvent(const std::string& eventName) {
    if (EventsEnabled())
        if (auto* a = Service()) a->LogEvent(eventName);
    LogEvent(eventName);
}

void AnalyticsManager::RegisterCustomEvent(const std::string& eventName, const std::string& ParameterKey,
                                           const std::string& parameterValue) {
    if (EventsEnabled())
        if (auto* a = Service()) a->LogEvent(eventName, ParameterKey, parameterValue);
    LogEvent(eventName, ParameterKey, parameterValue);
}

void AnalyticsManager::RegisterCustomEvent(const std::string& eventName,
                                           const std::vector<engine::AnalyticsParameter>& parameters) {
    if (EventsEnabled())
        if (auto* a = Service()) a->LogEvent(eventName, parameters);
    LogEvent(eventName, parameters);
}

void AnalyticsManager::SetUserId(const std::string& userId) {
    if (auto* a = Service()) a->SetUserId(userId);
}

void AnalyticsManager::SetUserProperty(const std::string& name, const std::string& value) {
    if (auto* a = Service()) a->SetUserProperty(name, value);
}

void AnalyticsManager::LogEvent(const std::string& eventName) {
    GlobalVars::ShowLog("AnalyticsManager", "RegisterCustomEvent", "Event: " + eventName);
}

void AnalyticsManager::LogEvent(const std::string& eventName, const std::string& parameterKey,
                                const std::string& parameterValue) {
    // The braces make a one-element list, which selects the list overload below, so both forms are
    // logged in the same format.
    LogEvent(eventName, {engine::AnalyticsParameter::Text(parameterKey, parameterValue)});
}

void AnalyticsManager::LogEvent(const std::string& eventName,
                                const std::vector<engine::AnalyticsParameter>& parameters) {
    // The parameters in the order they are sent, integers as numbers.
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const engine::AnalyticsParameter& p : parameters) {
        // A repeated parameter name overwrites the earlier value, so the log shows it once, with
        // the last value.
        if (p.isInteger) params[p.name] = p.integer;
        else params[p.name] = p.text;
    }
    // The replace handler swaps invalid UTF-8 for a replacement character; the default strict
    // handler would throw from what is only a log call.
    GlobalVars::ShowLog(
        "AnalyticsManager", "RegisterCustomEvent",
        "Event: " + eventName + " " + params.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}
