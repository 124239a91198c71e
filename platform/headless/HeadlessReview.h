// Recording stand-in for the store's in-app review; its settings decide what the load and the launch of a
// review flow answer, one frame later.
#pragma once

#include <string>
#include <vector>

#include "platform/review.h"

namespace engine {

struct HeadlessReviewSettings {
    std::string loadError = kReviewNoError;
    std::string launchError = kReviewNoError;
};

class HeadlessReview : public InAppReview {
  public:
    explicit HeadlessReview(HeadlessReviewSettings initial = {}) : settings(std::move(initial)) {}

    void RequestReviewFlow(FlowAnswer answer) override;
    void LaunchReviewFlow(const ReviewFlow& flow, LaunchAnswer answer) override;

    HeadlessReviewSettings settings;
    // In order: "request flow", "launch flow <id>".
    std::vector<std::string> calls;

  private:
    int nextFlow_ = 1;
};

}  // namespace engine
