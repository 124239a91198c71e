// Opens addresses through the system's opener (the default browser, or the store app for its pages).
#pragma once

#include <SDL.h>

#include <string>

#include "platform/browser.h"
#include "platform/log.h"

namespace engine {

class SdlBrowser : public Browser {
  public:
    void OpenUrl(const std::string& url) override {
        if (SDL_OpenURL(url.c_str()) != 0)
            Log::Warning(std::string("SdlBrowser: could not open the address: ") + SDL_GetError());
    }
};

}  // namespace engine
