// Analytics and push-messaging services, and the game-services platform start.
// Every asynchronous answer arrives on the main thread, inside the frame step.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// One event parameter: a name with either a text or a 64-bit integer value.
struct AnalyticsParameter {
    std::string name;
    bool isInteger = false;
    std::string text;
    std::int64_t integer = 0;

    static AnalyticsParameter Text(std::string name, std::string value) {
        return {std::move(name), false, std::move(value), 0};
    }
    static AnalyticsParameter Integer(std::string name, std::int64_t value) {
        return {std::move(name), true, {}, value};
    }
    bool operator==(const AnalyticsParameter&) const = default;
};

// Result of the analytics service's dependency check.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};
const char* DependencyStatusName(DependencyStatus status);
// The status for a name as DependencyStatusName gives it; UnavailableOther for anything else.
DependencyStatus DependencyStatusFromName(const std::string& name);

class Analytics {
  public:
    virtual ~Analytics() = default;

    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogEvent(const std::string& name, const std::string& parameterName,
                          const std::string& parameterValue) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
    // The name of the service's standard login event.
    virtual std::string LoginEventName() const = 0;
    // The service's standard earn-virtual-currency event with its standard currency-name and value
    // parameters.
    virtual void LogEarnVirtualCurrency(const std::string& currencyName, std::int64_t value) = 0;
    // The service's standard select-content event with its standard content-type and item-id parameters.
    virtual void LogSelectContent(const std::string& contentType, const std::string& itemId) {
        LogEvent("select_content",
                 {AnalyticsParameter::Text("content_type", contentType), AnalyticsParameter::Text("item_id", itemId)});
    }

    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;

    // Checks (and fixes where it can) what the service depends on; `onResult` runs on the main thread in a
    // later frame.
    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> onResult) = 0;
};

struct PushTokenEvent {
    std::string token;
};

struct PushMessage {
    std::string from;
    std::string messageId;
    std::string data;
};

struct PushMessageEvent {
    PushMessage message;
};

class PushMessaging {
  public:
    virtual ~PushMessaging() = default;
    using TokenListener = std::function<void(const PushTokenEvent&)>;
    using MessageListener = std::function<void(const PushMessageEvent&)>;

    // Each add returns an id that removes the same listener again.
    virtual int AddTokenReceivedListener(TokenListener listener) = 0;
    virtual void RemoveTokenReceivedListener(int id) = 0;
    virtual int AddMessageReceivedListener(MessageListener listener) = 0;
    virtual void RemoveMessageReceivedListener(int id) = 0;
};

struct GameServicesOptions {
    std::string environmentName;  // "development" or "production"
};

// The game-services platform that purchasing builds on.
class GameServices {
  public:
    virtual ~GameServices() = default;
    // Starts the platform; `done` runs on the main thread in a later frame with true, or with false and the
    // error text. A platform that never answers never calls it.
    virtual void Initialize(const GameServicesOptions& options,
                            std::function<void(bool ok, const std::string& error)> done) = 0;
};

}  // namespace engine
