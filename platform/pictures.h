// Pictures made from files of the app's folders at run time. A loaded picture is registered under a
// name, which an image's `sprite` then takes. Implementations: platform/headless (reads the PNG header
// only) and platform/sdl (decodes into the window's sprite cache).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "platform/types.h"

namespace engine {

struct Picture {
    std::string name;  // the registered name
    int width = 0;
    int height = 0;
    Rect rect;   // the part of the texture shown: the whole of it
    Vec2 pivot;  // (0, 0): the lower-left corner
};

struct PictureLoad {
    std::optional<Picture> picture;
    std::string error;  // why there is no picture
    bool ok() const { return picture.has_value(); }
};

// Larger pictures are refused: a downloaded file must not make us allocate without bound.
constexpr int kMaxPictureSide = 4096;

struct PngSize {
    int width = 0;
    int height = 0;
};

// The size from a PNG file's signature and header chunk; none, with `error` set, when the bytes are not
// a PNG, the size is 0 or larger than kMaxPictureSide on a side.
std::optional<PngSize> ReadPngHeader(std::string_view bytes, std::string* error = nullptr);

// The picture record for a texture of that size.
Picture WholePicture(std::string name, PngSize size);

class Pictures {
  public:
    virtual ~Pictures() = default;
    // Makes the file folder/subfolder/fileName a picture registered as `name` (a later load under the
    // same name replaces it).
    virtual PictureLoad Load(Folder folder, const std::string& subfolder, const std::string& fileName,
                             const std::string& name) = 0;
};

// The pictures shipped in a resource folder, by name. Headless there are none; every caller copes with
// an empty list.
class ResourcePictures {
  public:
    virtual ~ResourcePictures() = default;
    virtual std::vector<std::string> LoadAll(const std::string& folder) = 0;
};

}  // namespace engine
