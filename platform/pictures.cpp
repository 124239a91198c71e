#include "platform/pictures.h"

#include <cstdint>

namespace engine {
namespace {

std::uint32_t BigEndian32(std::string_view bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

bool Fail(std::string* error, const char* text) {
    if (error) *error = text;
    return false;
}

}  // namespace

std::optional<PngSize> ReadPngHeader(std::string_view bytes, std::string* error) {
    static constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
    // Signature, then the header chunk: length 13, "IHDR", width, height.
    if (bytes.size() < 24 || bytes.substr(0, 8) != kSignature) {
        Fail(error, "not a PNG file");
        return std::nullopt;
    }
    if (BigEndian32(bytes, 8) != 13 || bytes.substr(12, 4) != "IHDR") {
        Fail(error, "PNG file without a header chunk");
        return std::nullopt;
    }
    const std::uint32_t width = BigEndian32(bytes, 16);
    const std::uint32_t height = BigEndian32(bytes, 20);
    if (width == 0 || height == 0 || width > kMaxPictureSide || height > kMaxPictureSide) {
        Fail(error, "PNG size outside 1 to 4096 pixels a side");
        return std::nullopt;
    }
    return PngSize{static_cast<int>(width), static_cast<int>(height)};
}

Picture WholePicture(std::string name, PngSize size) {
    Picture p;
    p.name = std::move(name);
    p.width = size.width;
    p.height = size.height;
    p.rect = {{0, 0}, {static_cast<float>(size.width), static_cast<float>(size.height)}};
    p.pivot = {0, 0};
    return p;
}

}  // namespace engine
