// The collection pictures the local backend serves: "art/<category folder>/<name>.png", each a small PNG
// of one colour derived from its name, made on request (no image library: the pixels go in stored deflate
// blocks).
#pragma once

#include <optional>
#include <string>

namespace devserver {

class ArtPictures {
  public:
    static constexpr int kSide = 64;

    // The PNG for a folder and file name; none for another folder or a name that is not a plain
    // "<name>.png".
    static std::optional<std::string> Serve(const std::string& folder, const std::string& fileName);
    // A PNG of kSide x kSide pixels in one colour.
    static std::string MakePng(unsigned char red, unsigned char green, unsigned char blue);
};

}  // namespace devserver
