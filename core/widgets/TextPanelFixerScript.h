// Switches a text to a smaller font size while it overflows its box.
#pragma once

#include <string>

#include "platform/object.h"

namespace engine {
class Text;
}

class TextPanelFixerScript : public engine::Behaviour {
  public:
    float reducedFontSize = 0;
    float originalFontSize = 0;
    engine::Weak<engine::Text> text;
    std::string lastText;

    void Start() override;
    void Update(float dt) override;

  private:
    void Fit();
};
