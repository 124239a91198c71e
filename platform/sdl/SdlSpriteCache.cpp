/*
 * Turns picture names into textures and keeps them until the cache is destroyed. Get answers from
 * the map first; on a miss it asks PathFor for a file, loads it and stores the result, even a null
 * one, so a missing picture costs one disk look. Put writes to the same map, so a registered
 * texture wins over a file of that name.
 */
#include "platform/sdl/SdlSpriteCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "platform/files.h"
#include "platform/log.h"

namespace engine {
namespace {

// The largest picture file read: pictures of the largest side the game draws stay far below it.
constexpr std::size_t kMaxPictureFileBytes = 64 * 1024 * 1024;

}  // namespace

SdlSpriteCache::SdlSpriteCache(SDL_Renderer* renderer, std::string folder)
    : renderer_(renderer), folder_(std::move(folder)) {}

SdlSpriteCache::~SdlSpriteCache() {
    for (auto& [name, texture] : textures_)
        if (texture) SDL_DestroyTexture(texture);
}

std::string SdlSpriteCache::PathFor(const std::string& name) const {
    if (folder_.empty() || name.empty()) return {};
    std::filesystem::path path(folder_);
    std::size_t start = 0;
    // The name is checked and joined part by part: "ui/button" adds "ui", then "button". With <=,
    // a trailing slash still yields a last empty part to check.
    while (start <= name.size()) {
        std::size_t slash = name.find('/', start);
        std::string part = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!IsSafeFileName(part)) return {};
        path /= part;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    if (path.extension() != ".png") path += ".png";
    return path.string();
}

void SdlSpriteCache::Put(const std::string& name, SDL_Texture* texture) {
    auto it = textures_.find(name);
    if (it != textures_.end()) {
        // Putting the same texture again must not destroy it. A different one is freed here, so
        // pointers from earlier Get calls for this name become invalid.
        if (it->second && it->second != texture) SDL_DestroyTexture(it->second);
        it->second = texture;
        return;
    }
    textures_.emplace(name, texture);
}

SDL_Texture* SdlSpriteCache::Get(const std::string& name) {
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    SDL_Texture* texture = nullptr;
    std::string path = PathFor(name);
    std::error_code ec;
    if (!path.empty() && std::filesystem::is_regular_file(path, ec)) {
        // A picture file larger than any picture the game draws is not read whole into memory.
        if (std::filesystem::file_size(path, ec) > kMaxPictureFileBytes) {
            Log::Warning("sprites: " + path + " is larger than " + ByteCountText(kMaxPictureFileBytes));
            textures_[name] = nullptr;
            return nullptr;
        }
        texture = IMG_LoadTexture(renderer_, path.c_str());
        if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        else Log::Warning("sprites: cannot read " + path + ": " + IMG_GetError());
    }
    textures_[name] = texture;
    return texture;
}

}  // namespace engine
