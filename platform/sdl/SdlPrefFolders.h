// The app's persistent data folder and temporary cache folder in the user's preferences area
// (SDL_GetPrefPath), for a desktop or mobile run that was given no folders.
#pragma once

#include <string>

namespace engine {

struct SdlPrefFolders {
    std::string data;  // empty when SDL knows no preferences area
    std::string cache;
};

SdlPrefFolders GetSdlPrefFolders(const char* organisation = "Bingo", const char* application = "bingo");

}  // namespace engine
