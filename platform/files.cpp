/*
 * Vets single file names and reads a file into memory under a size cap. A read grows its buffer
 * chunk by chunk, and a failure comes back as a message, with the empty string meaning success.
 */
#include "platform/files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace engine {

bool IsSafeFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name) {
        // Plain char may be signed; without the cast, UTF-8 bytes above 0x7f would turn negative
        // and be refused as control characters.
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || u < 0x20 || u == 0x7f) return false;
    }
    // ".." inside a name is harmless without separators, but such names are never legitimate here.
    return name.find("..") == std::string_view::npos;
}

std::string ByteCountText(std::size_t bytes) {
    constexpr std::size_t kKb = 1024;
    // Only exact multiples get a unit: 65536 gives "64 KB", 1536 stays "1536 bytes".
    if (bytes >= kKb * kKb && bytes % (kKb * kKb) == 0) return std::to_string(bytes / (kKb * kKb)) + " MB";
    if (bytes >= kKb && bytes % kKb == 0) return std::to_string(bytes / kKb) + " KB";
    return std::to_string(bytes) + " bytes";
}

std::string ReadFileUpTo(const std::string& path, std::size_t limit, std::string& text) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return path + " is a folder, not a file";
    std::ifstream in(path, std::ios::binary);
    if (!in) return "cannot read " + path + ": " + std::strerror(errno);
    // One byte past the limit tells a file of exactly `limit` bytes from a larger one.
    std::string buffer;
    constexpr std::size_t kChunk = 64 * 1024;
    while (buffer.size() <= limit) {
        const std::size_t at = buffer.size();
        // With a limit of 100 the first read asks for 101 bytes.
        const std::size_t want = std::min(kChunk, limit + 1 - at);
        buffer.resize(at + want);
        in.read(buffer.data() + at, static_cast<std::streamsize>(want));
        buffer.resize(at + static_cast<std::size_t>(in.gcount()));
        if (!in) break;
    }
    if (in.bad()) return "cannot read " + path;
    if (buffer.size() > limit) return path + " is larger than " + ByteCountText(limit);
    // Reached only on success, so a failed read leaves the caller's text untouched.
    text = std::move(buffer);
    return {};
}

}  // namespace engine
