// The native share sheet: a subject, a text, an e-mail recipient and file attachments handed to the
// system, which answers once, later, with how the share ended and which app the player chose.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class ShareResult { Unknown = 0, Shared = 1, NotShared = 2 };

inline const char* ShareResultName(ShareResult result) {
    switch (result) {
        case ShareResult::Shared: return "Shared";
        case ShareResult::NotShared: return "NotShared";
        case ShareResult::Unknown: break;
    }
    return "Unknown";
}

struct ShareRequest {
    std::string subject;
    std::string text;
    std::string emailRecipient;
    std::string link;                // an address shared with the text
    std::vector<std::string> files;  // absolute paths
};

class ShareSheet {
  public:
    using ResultCallback = std::function<void(ShareResult result, const std::string& selectedApp)>;
    virtual ~ShareSheet() = default;
    // The callback runs once on the main thread (possibly after the caller is gone: capture handles).
    virtual void Share(const ShareRequest& request, ResultCallback onResult) = 0;
};

}  // namespace engine
