/*
 * Writes a status line through a handle cached in Start; until it is filled, SetText does nothing.
 */
#include "lobby/StatusLogUI.h"

#include "platform/ui.h"

void StatusLogUI::Start() { _logText = engine::Weak<engine::Text>(object().GetComponent<engine::Text>()); }

void StatusLogUI::SetText(const std::string& text) {
    engine::Text* line = _logText.get();
    if (line && line->text != GameLoading) line->text = text;
}
