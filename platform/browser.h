// Opening an address in the system browser (or the store's page of the app), and the percent-encoding of
// a text for use inside an address.
#pragma once

#include <string>

namespace engine {

class Browser {
  public:
    virtual ~Browser() = default;
    virtual void OpenUrl(const std::string& url) = 0;
};

// Standard percent-encoding: letters, digits and "-._~" stay, every other byte becomes %XX.
std::string EscapeUrlText(const std::string& text);

// Only http and https addresses may leave the game for the browser; anything else (a file, a script,
// another app's scheme) from a setting is refused.
bool IsWebAddress(const std::string& url);

// Opens a web address through the installed browser; false (and nothing opened) when the address is
// not http or https or no browser is installed.
bool OpenWebAddress(const std::string& url);

}  // namespace engine
