/*
 * Reads a picture's size from the first bytes of a PNG, builds the record that shows a whole
 * texture, and lists resource pictures as "<folder>/<name>" text. The listing has two sources:
 * entries handed to a constructor, which ReadList can fill, and a directory read afresh at each
 * LoadAll. Both pass their paths through ResourceFolderSteps, so one rule decides what counts as a
 * path. A refused path costs a log warning and yields a dropped entry or an empty list.
 */
#include "platform/pictures.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "platform/log.h"

namespace engine {
namespace {

// The caller must make sure that four bytes exist from `at` on. The cast to unsigned char keeps
// bytes of 0x80 and up from being sign-extended over the bits already shifted in. Bytes 00 00 01
// 00 give 256.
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
    // Compared while still unsigned: 0x80000000 would turn negative as an int and slip under the
    // limit. 4096 passes, 4097 is refused.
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

std::string ResourcePictureName(const std::string& picture) {
    const std::size_t slash = picture.rfind('/');
    return slash == std::string::npos ? picture : picture.substr(slash + 1);
}

// After a trailing slash `start` equals the length, where substr still yields an empty string, so
// that last step is judged by IsSafeFileName like the others. One refused step rejects the whole
// path.
std::optional<std::vector<std::string>> ResourceFolderSteps(const std::string& folder) {
    std::vector<std::string> steps;
    for (std::size_t start = 0;;) {
        const std::size_t slash = folder.find('/', start);
        std::string step = folder.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!IsSafeFileName(step)) return std::nullopt;
        steps.push_back(std::move(step));
        if (slash == std::string::npos) return steps;
        start = slash + 1;
    }
}

ListedResourcePictures::ListedResourcePictures(std::vector<std::string> entries) {
    for (std::string& entry : entries) {
        const std::size_t slash = entry.rfind('/');
        if (slash == std::string::npos || !ResourceFolderSteps(entry)) {
            Log::Warning("resource pictures: \"" + entry + "\" is not FOLDER/NAME of safe names; left out");
            continue;
        }
        entries_.push_back(std::move(entry));
    }
}

// Only direct children match: for folder "A", "A/x" is returned but "A/B/x" and "AB/x" are not.
// Results keep the list's order, duplicates included.
std::vector<std::string> ListedResourcePictures::LoadAll(const std::string& folder) {
    std::vector<std::string> found;
    for (const std::string& entry : entries_)
        if (entry.size() > folder.size() + 1 && entry.compare(0, folder.size(), folder) == 0 &&
            entry[folder.size()] == '/' && entry.find('/', folder.size() + 1) == std::string::npos)
            found.push_back(entry);
    return found;
}

// Adds to whatever `entries` already holds and leaves checking the names to the constructor.
// Spaces inside a line survive; only its ends are trimmed.
bool ListedResourcePictures::ReadList(const std::string& path, std::vector<std::string>& entries, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    for (std::string line; std::getline(in, line);) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        entries.push_back(line.substr(first));
    }
    return true;
}

std::vector<std::string> FolderResourcePictures::LoadAll(const std::string& folder) {
    // The folder's name comes from the game's data (a city's name): checked before it touches the disk.
    const std::optional<std::vector<std::string>> steps = ResourceFolderSteps(folder);
    if (root_.empty() || !steps) {
        if (!steps) Log::Warning("resource pictures: \"" + folder + "\" is not a safe folder name");
        return {};
    }
    std::filesystem::path path(root_);
    for (const std::string& step : *steps) path /= step;
    std::error_code ec;
    std::vector<std::string> names;
    // A directory that cannot be opened sets ec, so the loop never runs and the list is empty. An
    // error from is_regular_file only skips that file, because increment clears ec on success
    // before the condition tests it.
    for (std::filesystem::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
        const std::filesystem::path& file = it->path();
        if (file.extension() != ".png" || !it->is_regular_file(ec)) continue;
        const std::string stem = file.stem().string();
        if (IsSafeFileName(stem)) names.push_back(stem);
    }
    // Directory order is unspecified, so sorting makes the result repeatable. Names compare as
    // text: "10" comes before "2".
    std::sort(names.begin(), names.end());
    std::vector<std::string> pictures;
    for (const std::string& name : names) pictures.push_back(folder + "/" + name);
    return pictures;
}

}  // namespace engine
