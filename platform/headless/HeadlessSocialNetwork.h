// Recording stand-in for the social network's SDK and the app's messenger share. Its settings decide how a
// login ends; the other dialogs end as shared (or sent), one frame later.
#pragma once

#include <string>
#include <vector>

#include "platform/social.h"

namespace engine {

struct HeadlessSocialSettings {
    bool initializes = true;
    std::string login = "success";  // success | cancel | error | empty | none (no result object)
};

class HeadlessSocialNetwork : public SocialNetwork, public MessengerShare {
  public:
    explicit HeadlessSocialNetwork(HeadlessSocialSettings initial = {}) : settings(std::move(initial)) {}

    void Initialize(std::function<void(bool initialized)> done) override;
    bool IsInitialized() const override { return initialized_; }
    void LogIn(const std::vector<std::string>& readPermissions,
               std::function<void(const std::optional<SocialLoginResult>&)> answer) override;
    void LogOut() override;
    void AppRequest(const std::string& message,
                    std::function<void(const std::optional<SocialResult>&)> answer) override;
    void ShareLink(const std::string& url, const std::string& title, const std::string& description,
                   std::function<void(const std::optional<SocialResult>&)> answer) override;
    void OpenFriendFinder(std::function<void(const std::optional<SocialResult>&)> answer) override;
    void ShareOnSocialNetwork(const std::string& link) override;

    HeadlessSocialSettings settings;
    // In order: "initialize", "log in email,gaming_profile,...", "log out", "app request <message>",
    // "share link <url> | <title> | <description>", "friend finder", "messenger share <link>".
    std::vector<std::string> calls;
    bool loggedIn = false;
    // The tokens a successful login hands over; tests look for them where they must not be.
    static constexpr const char* kAccessToken = "headless-access-token-5f2a";
    static constexpr const char* kAuthenticationToken = "headless-auth-token-9c1d";

  private:
    bool initialized_ = false;
};

}  // namespace engine
