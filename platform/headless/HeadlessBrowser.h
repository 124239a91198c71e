// A browser that opens nothing and records every address it was asked to open.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/browser.h"

namespace engine {

class HeadlessBrowser : public Browser {
  public:
    std::vector<std::string> opened;
    // Told of each address (the headless runner says what it would open).
    std::function<void(const std::string&)> onOpen;
    void OpenUrl(const std::string& url) override {
        opened.push_back(url);
        if (onOpen) onOpen(url);
    }
};

}  // namespace engine
