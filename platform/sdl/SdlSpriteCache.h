// Pictures by name from a folder of PNG files: "ui/button" is DIR/ui/button.png. Names come from game data,
// so each part of a name must be a plain file name; anything else, and a missing file, gives no picture.
#pragma once

#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class SdlSpriteCache {
  public:
    SdlSpriteCache(SDL_Renderer* renderer, std::string folder);
    ~SdlSpriteCache();
    SdlSpriteCache(const SdlSpriteCache&) = delete;
    SdlSpriteCache& operator=(const SdlSpriteCache&) = delete;

    // The picture's texture, or null when there is none (the caller draws a placeholder).
    SDL_Texture* Get(const std::string& name);
    // Registers a texture made elsewhere (a picture loaded at run time) under a name; the cache owns it and
    // it replaces any earlier texture of that name.
    void Put(const std::string& name, SDL_Texture* texture);
    SDL_Renderer* renderer() const { return renderer_; }
    // The file a name stands for, empty when the name is unsafe or there is no folder.
    std::string PathFor(const std::string& name) const;

  private:
    SDL_Renderer* renderer_;
    std::string folder_;
    std::unordered_map<std::string, SDL_Texture*> textures_;  // null entries remember missing pictures
};

}  // namespace engine
