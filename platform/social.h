// The social network's SDK: initialisation, login with read permissions, logout, an app request (an
// invitation), the link-share dialog and the friend finder; and the app's own Android helper that shares a
// link through the network's messenger. Every answer comes on the main thread.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// What a dialog or a request answers; none at all (std::nullopt) when the SDK gave no result object.
struct SocialResult {
    std::string error;  // empty: no error
    bool cancelled = false;
    std::string rawResult;
};

// The tokens are the player's credentials: they are for the SDK's own calls, never for a log or a file.
struct SocialLoginResult : SocialResult {
    std::string accessToken;
    std::string authenticationToken;
};

class SocialNetwork {
  public:
    virtual ~SocialNetwork() = default;
    virtual void Initialize(std::function<void(bool initialized)> done) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void LogIn(const std::vector<std::string>& readPermissions,
                       std::function<void(const std::optional<SocialLoginResult>&)> answer) = 0;
    virtual void LogOut() = 0;
    virtual void AppRequest(const std::string& message,
                            std::function<void(const std::optional<SocialResult>&)> answer) = 0;
    virtual void ShareLink(const std::string& url, const std::string& title, const std::string& description,
                           std::function<void(const std::optional<SocialResult>&)> answer) = 0;
    virtual void OpenFriendFinder(std::function<void(const std::optional<SocialResult>&)> answer) = 0;
};

// The static share method of the app's own Android class `SocialMessengerHelper`, given the current
// activity (the platform layer supplies it) and the link.
class MessengerShare {
  public:
    virtual ~MessengerShare() = default;
    virtual void ShareOnSocialNetwork(const std::string& link) = 0;
};

}  // namespace engine
