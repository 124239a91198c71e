// A clipboard in memory that remembers every text put into it.
#pragma once

#include <string>
#include <vector>

#include "platform/clipboard.h"

namespace engine {

class HeadlessClipboard : public Clipboard {
  public:
    void SetText(const std::string& text) override {
        text_ = text;
        texts.push_back(text);
    }
    std::string GetText() const override { return text_; }

    std::vector<std::string> texts;  // every SetText, oldest first

  private:
    std::string text_;
};

}  // namespace engine
