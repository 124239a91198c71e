// Pictures without a screen: a file becomes a picture when it is a PNG of an allowed size; only its
// header is read. The names registered are remembered so that tests can see what was loaded.
#pragma once

#include <map>

#include "platform/pictures.h"

namespace engine {

class HeadlessPictures : public Pictures {
  public:
    PictureLoad Load(Folder folder, const std::string& subfolder, const std::string& fileName,
                     const std::string& name) override;

    // The pictures loaded so far, by name.
    const std::map<std::string, Picture>& Loaded() const { return loaded_; }

  private:
    std::map<std::string, Picture> loaded_;
};

// Reads a file through the installed Files service; none, with `error` set, when it cannot.
std::optional<std::string> ReadPictureFile(Folder folder, const std::string& subfolder, const std::string& fileName,
                                           std::string& error);

}  // namespace engine
