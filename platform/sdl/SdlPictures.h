// Pictures for the window: a file is checked as the headless loader checks it, then decoded by the
// window library's image loader into the sprite cache under the picture's name.
#pragma once

#include "platform/pictures.h"

namespace engine {

class SdlSpriteCache;

class SdlPictures : public Pictures {
  public:
    explicit SdlPictures(SdlSpriteCache& cache) : cache_(cache) {}
    PictureLoad Load(Folder folder, const std::string& subfolder, const std::string& fileName,
                     const std::string& name) override;

  private:
    SdlSpriteCache& cache_;
};

}  // namespace engine
