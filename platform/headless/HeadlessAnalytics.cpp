/*
 * Records analytics calls, and simulates push messages and the start of game services. Events are
 * kept twice, as structured entries and as text lines in calls, where they share one order with
 * user and dependency calls. Push listeners run directly inside the Deliver methods, while
 * dependency and start-up answers go through DeliverAfterFrames. Those answers take their settings
 * at the time of the call.
 */
#include "platform/headless/HeadlessAnalytics.h"

#include <algorithm>

#include "platform/headless/FrameDelivery.h"

namespace engine {

void HeadlessAnalytics::LogEvent(const std::string& name) {
    events.push_back({name, {}});
    calls.push_back("event " + name);
}

void HeadlessAnalytics::LogEvent(const std::string& name, const std::string& parameterName,
                                 const std::string& parameterValue) {
    events.push_back({name, {AnalyticsParameter::Text(parameterName, parameterValue)}});
    calls.push_back("event " + name + " " + parameterName + "=" + parameterValue);
}

// Integers are written as decimal text, so a text parameter item=hat and an integer count=3 on
// event buy give "event buy item=hat count=3".
void HeadlessAnalytics::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    events.push_back({name, parameters});
    std::string line = "event " + name;
    for (auto& p : parameters) line += " " + p.name + "=" + (p.isInteger ? std::to_string(p.integer) : p.text);
    calls.push_back(line);
}

// Goes through LogEvent, so it shows up in both events and calls like any other event.
void HeadlessAnalytics::LogEarnVirtualCurrency(const std::string& currencyName, std::int64_t value) {
    LogEvent("earn_virtual_currency",
             std::vector<AnalyticsParameter>{AnalyticsParameter::Text("virtual_currency_name", currencyName),
                                             AnalyticsParameter::Integer("value", value)});
}

void HeadlessAnalytics::SetUserId(const std::string& id) {
    userId = id;
    calls.push_back("user_id " + id);
}

void HeadlessAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    userProperties[name] = value;
    calls.push_back("user_property " + name + "=" + value);
}

// The status name is translated now and only the result is captured, so the delayed answer does
// not depend on this object or on later settings.
void HeadlessAnalytics::CheckAndFixDependencies(std::function<void(DependencyStatus)> onResult) {
    ++dependencyChecks;
    calls.push_back("check_dependencies");
    DependencyStatus status = DependencyStatusFromName(settings.dependencyStatus);
    DeliverAfterFrames(settings.dependencyFrames, [onResult = std::move(onResult), status] {
        if (onResult) onResult(status);
    });
}

std::vector<std::string> HeadlessAnalytics::EventNames() const {
    std::vector<std::string> names;
    for (auto& e : events) names.push_back(e.name);
    return names;
}

// Token and message listeners draw ids from the same counter, so an id is not shared between the
// two lists. The id returned is the one needed for removal.
int HeadlessPushMessaging::AddTokenReceivedListener(TokenListener listener) {
    tokenListeners_.emplace_back(next_, std::move(listener));
    calls.push_back("add token");
    return next_++;
}

void HeadlessPushMessaging::RemoveTokenReceivedListener(int id) {
    // An unknown id removes nothing, yet the call is still recorded.
    std::erase_if(tokenListeners_, [id](auto& l) { return l.first == id; });
    calls.push_back("remove token");
}

int HeadlessPushMessaging::AddMessageReceivedListener(MessageListener listener) {
    messageListeners_.emplace_back(next_, std::move(listener));
    calls.push_back("add message");
    return next_++;
}

void HeadlessPushMessaging::RemoveMessageReceivedListener(int id) {
    std::erase_if(messageListeners_, [id](auto& l) { return l.first == id; });
    calls.push_back("remove message");
}

void HeadlessPushMessaging::DeliverToken(const std::string& token) {
    // Listeners may add or remove listeners while running, which would upset a loop over the
    // member itself. With the copy, one removed during delivery still gets this token, and one
    // added waits for the next.
    auto copy = tokenListeners_;
    for (auto& [id, l] : copy) l(PushTokenEvent{token});
}

void HeadlessPushMessaging::DeliverMessage(const PushMessage& message) {
    // Copied for the same reason as in DeliverToken.
    auto copy = messageListeners_;
    for (auto& [id, l] : copy) l(PushMessageEvent{message});
}

// The environment name is recorded whatever the answer will be. With "never" the callback is
// dropped, with "fail" it gets false and the configured error, and any other value reports success
// with an empty error.
void HeadlessGameServices::Initialize(const GameServicesOptions& options,
                                      std::function<void(bool ok, const std::string& error)> done) {
    environments.push_back(options.environmentName);
    if (settings.answer == "never") return;
    bool ok = settings.answer != "fail";
    DeliverAfterFrames(settings.answerFrames, [done = std::move(done), ok, error = settings.error] {
        if (done) done(ok, ok ? std::string() : error);
    });
}

}  // namespace engine
