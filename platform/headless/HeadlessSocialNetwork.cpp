/*
 * Each call adds its line to `calls` straight away, so the log shows the order of requests rather
 * than of answers. Calls that take a callback then answer through DeliverAfterFrames. State
 * follows the answer: `initialized_` and `loggedIn` are set in the delivered step just before the
 * callback, which therefore sees the new value. Those steps hold `this`, so the object must still
 * exist when they run.
 */
#include "platform/headless/HeadlessSocialNetwork.h"

#include "platform/headless/FrameDelivery.h"

namespace engine {

namespace {

std::optional<SocialResult> Done() {
    SocialResult result;
    result.rawResult = R"({"completionGesture":"post"})";
    return result;
}

}  // namespace

void HeadlessSocialNetwork::Initialize(std::function<void(bool initialized)> done) {
    calls.push_back("initialize");
    const bool ok = settings.initializes;
    DeliverAfterFrames(1, [this, ok, done = std::move(done)] {
        initialized_ = ok;
        if (done) done(ok);
    });
}

void HeadlessSocialNetwork::LogIn(const std::vector<std::string>& readPermissions,
                                  std::function<void(const std::optional<SocialLoginResult>&)> answer) {
    std::string line = "log in ";
    for (std::size_t i = 0; i < readPermissions.size(); ++i) line += (i ? "," : "") + readPermissions[i];
    calls.push_back(line);
    std::optional<SocialLoginResult> result;
    // "none" leaves the optional unset. "empty", like an unknown word, gives a result with nothing
    // filled in, which the check below doesn't count as a login.
    const std::string& outcome = settings.login;
    if (outcome != "none") {
        result.emplace();
        if (outcome == "error") result->error = "The network is not reachable";
        else if (outcome == "cancel") result->cancelled = true;
        else if (outcome == "success") {
            // The granted permissions are the log line without its seven-character prefix "log in
            // ": "log in email,gaming_profile" gives "email,gaming_profile". Changing that prefix
            // means changing the offset too.
            result->rawResult = std::string(R"({"access_token":")") + kAccessToken + R"(","granted_permissions":")" +
                                line.substr(7) + R"("})";
            result->accessToken = kAccessToken;
            result->authenticationToken = kAuthenticationToken;
        }
    }
    DeliverAfterFrames(1, [this, result, answer = std::move(answer)] {
        // Assigned on every answer, so a failed or cancelled login also clears an earlier
        // successful one.
        loggedIn = result && result->error.empty() && !result->cancelled && !result->rawResult.empty();
        if (answer) answer(result);
    });
}

void HeadlessSocialNetwork::LogOut() {
    calls.push_back("log out");
    // Takes effect at once, without waiting for a frame as a login does.
    loggedIn = false;
}

void HeadlessSocialNetwork::AppRequest(const std::string& message,
                                       std::function<void(const std::optional<SocialResult>&)> answer) {
    calls.push_back("app request " + message);
    DeliverAfterFrames(1, [answer = std::move(answer)] {
        if (answer) answer(Done());
    });
}

void HeadlessSocialNetwork::ShareLink(const std::string& url, const std::string& title, const std::string& description,
                                      std::function<void(const std::optional<SocialResult>&)> answer) {
    calls.push_back("share link " + url + " | " + title + " | " + description);
    DeliverAfterFrames(1, [answer = std::move(answer)] {
        if (answer) answer(Done());
    });
}

void HeadlessSocialNetwork::OpenFriendFinder(std::function<void(const std::optional<SocialResult>&)> answer) {
    calls.push_back("friend finder");
    DeliverAfterFrames(1, [answer = std::move(answer)] {
        if (answer) answer(Done());
    });
}

void HeadlessSocialNetwork::ShareOnSocialNetwork(const std::string& link) {
    calls.push_back("messenger share " + link);
}

}  // namespace engine
