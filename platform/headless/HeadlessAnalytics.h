// Recording stand-ins for the analytics and push-messaging services and the game-services platform.
// Tests and the headless runner read what the game sent; settings steer the answers.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/analytics.h"
#include "platform/json.h"

namespace engine {

struct HeadlessAnalyticsSettings {
    std::string dependencyStatus = "Available";  // a DependencyStatusName
    int dependencyFrames = 1;                    // frames until the dependency check answers
};
BINGO_JSON_RECORD(HeadlessAnalyticsSettings, dependencyStatus, dependencyFrames)

class HeadlessAnalytics : public Analytics {
  public:
    struct Event {
        std::string name;
        std::vector<AnalyticsParameter> parameters;
    };

    explicit HeadlessAnalytics(HeadlessAnalyticsSettings initial = {}) : settings(std::move(initial)) {}

    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const std::string& parameterName,
                  const std::string& parameterValue) override;
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
    std::string LoginEventName() const override { return "login"; }
    // Recorded as the event "earn_virtual_currency" {"virtual_currency_name", "value"}.
    void LogEarnVirtualCurrency(const std::string& currencyName, std::int64_t value) override;
    void SetUserId(const std::string& id) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void CheckAndFixDependencies(std::function<void(DependencyStatus)> onResult) override;

    // The names of the events, in order.
    std::vector<std::string> EventNames() const;

    HeadlessAnalyticsSettings settings;
    std::vector<Event> events;
    std::string userId;
    std::map<std::string, std::string> userProperties;
    int dependencyChecks = 0;
    // Every call in order, e.g. "event start_round", "user_id abc", "user_property level=3".
    std::vector<std::string> calls;
};

class HeadlessPushMessaging : public PushMessaging {
  public:
    int AddTokenReceivedListener(TokenListener listener) override;
    void RemoveTokenReceivedListener(int id) override;
    int AddMessageReceivedListener(MessageListener listener) override;
    void RemoveMessageReceivedListener(int id) override;

    // What the service would deliver.
    void DeliverToken(const std::string& token);
    void DeliverMessage(const PushMessage& message);

    std::size_t TokenListeners() const { return tokenListeners_.size(); }
    std::size_t MessageListeners() const { return messageListeners_.size(); }
    // "add token", "add message", "remove token", "remove message", in order.
    std::vector<std::string> calls;

  private:
    std::vector<std::pair<int, TokenListener>> tokenListeners_;
    std::vector<std::pair<int, MessageListener>> messageListeners_;
    int next_ = 1;
};

struct HeadlessGameServicesSettings {
    std::string answer = "succeed";  // "succeed", "fail" or "never"
    int answerFrames = 1;
    std::string error = "Game services start failed";
};
BINGO_JSON_RECORD(HeadlessGameServicesSettings, answer, answerFrames, error)

class HeadlessGameServices : public GameServices {
  public:
    explicit HeadlessGameServices(HeadlessGameServicesSettings initial = {}) : settings(std::move(initial)) {}
    void Initialize(const GameServicesOptions& options,
                    std::function<void(bool ok, const std::string& error)> done) override;

    HeadlessGameServicesSettings settings;
    std::vector<std::string> environments;  // the environment name of each start
};

}  // namespace engine
