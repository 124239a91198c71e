/*
 * Each request is recorded before its answer is given or held.
 */
#include "platform/headless/HeadlessShareSheet.h"

namespace engine {

void HeadlessShareSheet::Share(const ShareRequest& request, ResultCallback onResult) {
    requests.push_back(request);
    if (answerAtOnce) {
        if (onResult) onResult(result, selectedApp);
        return;
    }
    held_.push_back(std::move(onResult));
}

void HeadlessShareSheet::Finish(ShareResult finished, const std::string& app) {
    // The list is emptied before the callbacks run, so one that calls Share again can't disturb
    // this loop.
    auto held = std::move(held_);
    held_.clear();
    for (auto& callback : held)
        if (callback) callback(finished, app);
}

}  // namespace engine
