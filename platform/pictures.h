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

// The pictures shipped in a resource folder. Each comes as "<folder>/<name>": the picture's name is its
// part after the last "/", and the whole text is what an image's `sprite` takes. Every caller copes with an
// empty list.
class ResourcePictures {
  public:
    virtual ~ResourcePictures() = default;
    virtual std::vector<std::string> LoadAll(const std::string& folder) = 0;
};

// The name of a picture a resource folder gave: its part after the last "/".
std::string ResourcePictureName(const std::string& picture);

// A resource folder's path as steps ("5_Collection_Collected/Miami Beach"), each a safe file name; none for
// anything that could leave the folder (empty steps, "..", a backslash).
std::optional<std::vector<std::string>> ResourceFolderSteps(const std::string& folder);

// The resource pictures a list names, one "<folder>/<name>" an entry (the headless runner's, from a file
// given on its command line). Entries that are not safe names are left out.
class ListedResourcePictures : public ResourcePictures {
  public:
    explicit ListedResourcePictures(std::vector<std::string> entries);
    std::vector<std::string> LoadAll(const std::string& folder) override;
    // The list file: one entry a line; blank lines and lines starting with "#" are skipped. False, with
    // `error`, when the file cannot be read.
    static bool ReadList(const std::string& path, std::vector<std::string>& entries, std::string& error);

  private:
    std::vector<std::string> entries_;
};

// The resource pictures of a folder of files: LoadAll lists `<root>/<folder>/*.png` in name order (the
// desktop runner's, under its sprites folder, whose sprite cache draws them by the same names).
class FolderResourcePictures : public ResourcePictures {
  public:
    explicit FolderResourcePictures(std::string root) : root_(std::move(root)) {}
    std::vector<std::string> LoadAll(const std::string& folder) override;

  private:
    std::string root_;
};

}  // namespace engine
