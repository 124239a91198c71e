/*
 * Polls the field on every update, so the label follows it without any change event; the
 * placeholder is dimmed to 0.55 alpha.
 */
#include "core/widgets/InputFieldLabel.h"

#include "platform/ui.h"

void InputFieldLabel::Update(float /*dt*/) {
    const engine::InputField* f = field.get();
    engine::Text* t = label.get();
    if (!f || !t) return;
    const std::string text = f->text();
    t->text = text.empty() ? placeholder : text;
    t->SetAlpha(text.empty() ? 0.55f : 1.0f);
}
