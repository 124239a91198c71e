// A status line; once it reads "game loading..." it keeps that.
#pragma once

#include <string>

#include "platform/object.h"

namespace engine {
class Text;
}

class StatusLogUI : public engine::Behaviour {
  public:
    static constexpr const char* GameLoading = "game loading...";

    engine::Weak<engine::Text> _logText;

    void Start() override;
    void SetText(const std::string& text);
};
