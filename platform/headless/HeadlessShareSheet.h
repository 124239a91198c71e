// A share sheet that records every request. It answers at once with the configured result, or, with
// `answerAtOnce` off, holds the answers until Finish.
#pragma once

#include <string>
#include <vector>

#include "platform/share.h"

namespace engine {

class HeadlessShareSheet : public ShareSheet {
  public:
    void Share(const ShareRequest& request, ResultCallback onResult) override;
    // Answers every held request.
    void Finish(ShareResult result, const std::string& selectedApp);

    bool answerAtOnce = true;
    ShareResult result = ShareResult::Shared;
    std::string selectedApp = "headless-mail";
    std::vector<ShareRequest> requests;  // every request, oldest first

  private:
    std::vector<ResultCallback> held_;
};

}  // namespace engine
