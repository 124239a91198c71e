#include "core/widgets/TextPanelFixerScript.h"

#include "platform/ui.h"

void TextPanelFixerScript::Start() {
    engine::Text* t = object().GetComponent<engine::Text>();
    if (!t) return;
    text = engine::Weak<engine::Text>(t);
    lastText = t->text;
    originalFontSize = t->fontSize;
    Fit();
}

// Measured at the original size: a text that fits only at the reduced size keeps the reduced size.
void TextPanelFixerScript::Fit() {
    engine::Text* t = text.get();
    if (!t) return;
    t->fontSize = t->Overflows(originalFontSize) ? reducedFontSize : originalFontSize;
}

void TextPanelFixerScript::Update(float) {
    const engine::Text* t = text.get();
    if (!t || t->text == lastText) return;
    lastText = t->text;
    Fit();
}
