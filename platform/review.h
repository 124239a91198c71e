// The store's in-app review: a review flow is requested and then launched; each step answers later on the
// main thread with an error name (kReviewNoError when it went well), the launch also with whether the flow
// is done and whether it was successful. The store decides itself whether the review sheet shows.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace engine {

inline constexpr const char* kReviewNoError = "NoError";

// A loaded review flow; it can be launched once.
struct ReviewFlow {
    int id = 0;
};

class InAppReview {
  public:
    using FlowAnswer = std::function<void(const std::string& error, std::optional<ReviewFlow> flow)>;
    using LaunchAnswer = std::function<void(const std::string& error, bool isDone, bool isSuccessful)>;
    virtual ~InAppReview() = default;
    virtual void RequestReviewFlow(FlowAnswer answer) = 0;
    virtual void LaunchReviewFlow(const ReviewFlow& flow, LaunchAnswer answer) = 0;
};

}  // namespace engine
