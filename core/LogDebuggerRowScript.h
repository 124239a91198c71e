// One row of the log screen: the entry's icon and message on a striped background, highlighted while it
// is the tapped row.
#pragma once

#include <functional>
#include <string>

#include "platform/log_viewer.h"
#include "platform/object.h"
#include "platform/ui.h"

class LogDebuggerRowScript : public engine::Behaviour {
  public:
    // How the screen counts, filters, marks and exports an entry. Exceptions and asserts are failures the
    // tester must see, so they go with the errors.
    enum class Kind { Info, Warning, Error };
    static Kind KindOf(engine::LogType type);

    engine::Image* backgroundImage = nullptr;
    engine::Image* clickedBackgroundImage = nullptr;  // shown while the row is highlighted
    std::string infoSprite = "log_icon_info";
    std::string warningSprite = "log_icon_warning";
    std::string errorSprite = "log_icon_error";
    engine::Image* iconImage = nullptr;
    engine::Text* logText = nullptr;
    engine::Color rowColor1{0.6f, 0.6f, 0.6f, 0.6f};
    engine::Color rowColor2{0.65f, 0.65f, 0.65f, 0.6f};
    std::function<void(LogDebuggerRowScript*)> clickCallback;
    engine::LogViewerEntry logData;

    void Init(const engine::LogViewerEntry& entry, bool odd);
    void SetOnClickedCallback(std::function<void(LogDebuggerRowScript*)> callback);
    void SetRowClicked(bool clicked);
    // Bound to the row's button.
    void OnRowClicked();

    // The row's design: background button, highlight, icon and message.
    static engine::Prefab Template();
    static constexpr float kRowHeight = 60;
};
