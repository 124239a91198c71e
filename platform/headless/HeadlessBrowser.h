// A browser that opens nothing and records every address it was asked to open.
#pragma once

#include <string>
#include <vector>

#include "platform/browser.h"

namespace engine {

class HeadlessBrowser : public Browser {
  public:
    std::vector<std::string> opened;
    void OpenUrl(const std::string& url) override { opened.push_back(url); }
};

}  // namespace engine
