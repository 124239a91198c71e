// A start-up step that failed (the settings index, a settings file, the login): the splash status line
// says which step waits, and the no-internet popup's retry runs that step again once the connection
// check behind it has passed. Without the connectivity watchdog only the status line is told; the
// failing manager keeps its `startupStepFailed` and `RetryFailedStep()` for whoever drives it.
#pragma once

#include <functional>
#include <string>

struct StartupStepNotice {
    static constexpr const char* STEP_SETTINGS_INDEX = "settings index";
    static constexpr const char* STEP_SETTINGS_DOWNLOAD = "settings download";
    static constexpr const char* STEP_SETTINGS_LOAD = "settings load";
    static constexpr const char* STEP_LOGIN = "login";
    static constexpr const char* STEP_PLAYER_DATA = "player data";

    // The status line of a failed step.
    static std::string StatusText(const std::string& step);
    // Tells the status line and shows the popup (or takes over the one already shown).
    static void Show(const std::string& step, std::function<void()> retry);
};
