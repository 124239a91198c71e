// A timed message popup of the earlier flow, made from the resource template "GUIpopup" under the
// object "PopupContainer": it shows its message, runs its callback after the delay and goes away.
#pragma once

#include <functional>
#include <string>

#include "platform/object.h"
#include "platform/ui.h"

class PopupScript : public engine::Behaviour {
  public:
    static constexpr const char* TEMPLATE = "GUIpopup";
    static constexpr const char* CONTAINER = "PopupContainer";
    static constexpr float defaultDelay = 2.0f;

    engine::Weak<engine::Text> popupText;

    // The new popup, or none (logged) when the template or the container is missing.
    static PopupScript* SetPopup(const std::string& message, float delay = defaultDelay,
                                 std::function<void()> callback = {});
    void ConfigurePopup(const std::string& message, float delay, std::function<void()> callback);
};
