/*
 * Loads a picture file into a texture in steps: read the bytes, check the PNG header and size,
 * decode. A failure at any step returns early with load.picture unset, and the sprite cache gets
 * the texture only on success.
 */
#include "platform/sdl/SdlPictures.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/headless/HeadlessPictures.h"
#include "platform/sdl/SdlSpriteCache.h"

namespace engine {

PictureLoad SdlPictures::Load(Folder folder, const std::string& subfolder, const std::string& fileName,
                              const std::string& name) {
    PictureLoad load;
    auto bytes = ReadPictureFile(folder, subfolder, fileName, load.error);
    if (!bytes) return load;
    // The header first: the decoder never sees a file that is not a PNG or is too large.
    auto size = ReadPngHeader(*bytes, &load.error);
    if (!size) return load;
    if (bytes->size() > static_cast<std::size_t>(SDL_MAX_SINT32)) {
        load.error = "picture file too large";
        return load;
    }
    // The stream reads straight from bytes, so that buffer must outlive the decoding; the 1 passed
    // below makes the loader close the stream.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    SDL_Texture* texture = stream ? IMG_LoadTextureTyped_RW(cache_.renderer(), stream, 1, "PNG") : nullptr;
    if (!texture) {
        load.error = std::string("cannot decode the picture: ") + IMG_GetError();
        return load;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    cache_.Put(name, texture);
    load.picture = WholePicture(name, *size);
    return load;
}

}  // namespace engine
