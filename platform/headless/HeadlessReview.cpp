/*
 * What a call answers is fixed when it is made, not when it is delivered, so changing `settings`
 * in between affects only later calls.
 */
#include "platform/headless/HeadlessReview.h"

#include "platform/headless/FrameDelivery.h"

namespace engine {

void HeadlessReview::RequestReviewFlow(FlowAnswer answer) {
    calls.push_back("request flow");
    const std::string error = settings.loadError;
    // Only a successful load takes an id: after a failed first load the next good one still gets
    // flow 1.
    const std::optional<ReviewFlow> flow =
        error == kReviewNoError ? std::optional<ReviewFlow>(ReviewFlow{nextFlow_++}) : std::nullopt;
    DeliverAfterFrames(1, [answer = std::move(answer), error, flow] {
        if (answer) answer(error, flow);
    });
}

void HeadlessReview::LaunchReviewFlow(const ReviewFlow& flow, LaunchAnswer answer) {
    calls.push_back("launch flow " + std::to_string(flow.id));
    const std::string error = settings.launchError;
    DeliverAfterFrames(1, [answer = std::move(answer), error] {
        if (answer) answer(error, true, error == kReviewNoError);
    });
}

}  // namespace engine
