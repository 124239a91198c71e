/*
 * Shows one log entry as a tappable row. The template builds the objects and wires the script's
 * fields, then Init fills them from an entry. A tap runs from the button through OnRowClicked to
 * the registered callback, which receives the row itself. The row does not light up on its own:
 * its owner calls SetRowClicked, as a single row cannot know which other one was lit before.
 */
#include "core/LogDebuggerRowScript.h"

LogDebuggerRowScript::Kind LogDebuggerRowScript::KindOf(engine::LogType type) {
    switch (type) {
        case engine::LogType::Warning: return Kind::Warning;
        case engine::LogType::Error:
        case engine::LogType::Exception:
        case engine::LogType::Assert: return Kind::Error;
        // Plain logs leave the switch for the shared return, which also covers a value outside the
        // enumerators.
        case engine::LogType::Log: break;
    }
    return Kind::Info;
}

void LogDebuggerRowScript::Init(const engine::LogViewerEntry& entry, bool odd) {
    // The row keeps its own copy, so filtering, details and copying can work from the row alone.
    logData = entry;
    if (iconImage) {
        switch (KindOf(entry.logType)) {
            case Kind::Error: iconImage->sprite = errorSprite; break;
            case Kind::Warning: iconImage->sprite = warningSprite; break;
            case Kind::Info: iconImage->sprite = infoSprite; break;
        }
    }
    if (logText) logText->text = entry.condition;
    if (backgroundImage) backgroundImage->color = odd ? rowColor1 : rowColor2;
}

void LogDebuggerRowScript::SetOnClickedCallback(std::function<void(LogDebuggerRowScript*)> callback) {
    clickCallback = std::move(callback);
}

void LogDebuggerRowScript::SetRowClicked(bool clicked) {
    if (clickedBackgroundImage) clickedBackgroundImage->object().SetActive(clicked);
}

void LogDebuggerRowScript::OnRowClicked() {
    if (clickCallback) clickCallback(this);
}

engine::Prefab LogDebuggerRowScript::Template() {
    return [](engine::ScreenObject& row) {
        row.rect.sizeDelta = {1020, kRowHeight};
        auto* background = row.AddComponent<engine::Image>();
        auto* button = row.AddComponent<engine::Button>();
        auto* highlight = engine::MakeImage(&row, "ClickedBackground", {0, 0}, {0, 0}, {1, 1, 1, 0.35f});
        highlight->object().rect.Stretch();
        // The decorations take no touches, so a tap on them still reaches the row's button.
        highlight->raycastTarget = false;
        highlight->object().SetActive(false);
        auto* icon = engine::MakeImage(&row, "Icon", {-480, 0}, {48, 48});
        icon->raycastTarget = false;
        auto* text = engine::MakeText(&row, "LogText", {40, 0}, {920, kRowHeight}, "", 28);
        text->alignment = engine::TextAnchor::MiddleLeft;
        text->richText = false;  // a message is shown as written

        auto* script = row.AddComponent<LogDebuggerRowScript>();
        script->backgroundImage = background;
        script->clickedBackgroundImage = highlight;
        script->iconImage = icon;
        script->logText = text;
        // The listener holds a weak handle, so a click after the script is gone does nothing.
        engine::Weak<LogDebuggerRowScript> handle(script);
        button->onClick.AddListener([handle] {
            if (auto* s = handle.get()) s->OnRowClicked();
        });
    };
}
