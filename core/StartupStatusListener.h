// Hears every status line of the start-up: whoever runs the game (the headless runner prints them).
#pragma once

#include <string>

class StartupStatusListener {
  public:
    virtual ~StartupStatusListener() = default;
    virtual void OnStartupStatus(const std::string& text) = 0;
};
