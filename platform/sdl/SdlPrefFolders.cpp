/*
 * Asks SDL for its preferences path and names the data and cache folders under it.
 */
#include "platform/sdl/SdlPrefFolders.h"

#include <SDL.h>

namespace engine {

SdlPrefFolders GetSdlPrefFolders(const char* organisation, const char* application) {
    SdlPrefFolders folders;
    if (char* base = SDL_GetPrefPath(organisation, application)) {
        std::string root = base;  // ends with the path separator
        // The caller owns SDL's string, and root already holds a copy.
        SDL_free(base);
        folders.data = root + "data";
        folders.cache = root + "cache";
    }
    return folders;
}

}  // namespace engine
