// Shows an input field's text on a text widget beside it (the placeholder while the field is empty), so
// that a renderer that draws texts only shows what was typed.
#pragma once

#include <string>

#include "platform/object.h"

namespace engine {
class InputField;
class Text;
}  // namespace engine

class InputFieldLabel : public engine::Behaviour {
  public:
    engine::Weak<engine::InputField> field;
    engine::Weak<engine::Text> label;
    std::string placeholder;

    void Update(float dt) override;
};
