/*
 * Makes one-colour PNG pictures in memory for file names in three art folders, without an image
 * library. Serve checks the folder and name, hashes the name into a colour and calls MakePng,
 * which writes the signature and three chunks. Chunk adds the length and checksum, and StoredZlib
 * wraps the pixels uncompressed. Only the CRC table is kept between calls.
 */
#include "devserver/ArtPictures.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "devserver/SettingsFolder.h"

namespace devserver {
namespace {

std::uint32_t Crc32(const std::string& bytes, std::size_t from) {
    // Built on the first call. An entry holds the result of eight bit steps for one byte value, so
    // the loop below takes a byte at a time.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xffffffffu;
    for (std::size_t i = from; i < bytes.size(); ++i)
        c = table[(c ^ static_cast<unsigned char>(bytes[i])) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

std::uint32_t Adler32(const std::string& bytes) {
    std::uint32_t a = 1, b = 0;
    for (char ch : bytes) {
        // Reducing at each byte keeps both sums below 65521, so neither overflows and each fits
        // its 16 bits of the result.
        a = (a + static_cast<unsigned char>(ch)) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

void Put32(std::string& out, std::uint32_t v) {
    // Highest byte first, as PNG and the zlib checksum need: 258 is written as 00 00 01 02.
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xff);
}

void Chunk(std::string& out, const char* type, const std::string& data) {
    Put32(out, static_cast<std::uint32_t>(data.size()));
    // The checksum covers the type and the data but not the length, so its start is noted after
    // the length is written.
    const std::size_t typeAt = out.size();
    out += type;
    out += data;
    Put32(out, Crc32(out, typeAt));
}

// zlib stream of stored (uncompressed) deflate blocks, at most 65535 bytes each.
std::string StoredZlib(const std::string& raw) {
    std::string out("\x78\x01", 2);
    std::size_t at = 0;
    // The body runs at least once, so empty input still gets its final block. 70000 bytes make a
    // block of 65535 and a last one of 4465.
    do {
        const std::size_t len = std::min<std::size_t>(65535, raw.size() - at);
        const bool last = at + len == raw.size();
        out += static_cast<char>(last ? 1 : 0);
        // A stored block gives its length low byte first and then the complement: 4465 is 0x1171,
        // written as 71 11 8e ee.
        out += static_cast<char>(len & 0xff);
        out += static_cast<char>(len >> 8);
        out += static_cast<char>(~len & 0xff);
        out += static_cast<char>((~len >> 8) & 0xff);
        out.append(raw, at, len);
        at += len;
    } while (at < raw.size());
    Put32(out, Adler32(raw));
    return out;
}

bool IsArtFolder(const std::string& folder) {
    return folder == "collection_cards" || folder == "collection_icon" || folder == "collection_material_icon";
}

}  // namespace

std::string ArtPictures::MakePng(unsigned char red, unsigned char green, unsigned char blue) {
    std::string header;
    Put32(header, kSide);
    Put32(header, kSide);
    // The explicit length is needed because the literal holds zero bytes, where a plain conversion
    // would stop.
    header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, no filter, no interlace
    std::string raw;
    for (int y = 0; y < kSide; ++y) {
        // Each row starts with its own filter byte, so a row takes 1 + 3 * kSide bytes.
        raw += '\0';  // filter: none
        for (int x = 0; x < kSide; ++x) {
            raw += static_cast<char>(red);
            raw += static_cast<char>(green);
            raw += static_cast<char>(blue);
        }
    }
    std::string png("\x89PNG\r\n\x1a\n", 8);
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", StoredZlib(raw));
    Chunk(png, "IEND", {});
    return png;
}

std::optional<std::string> ArtPictures::Serve(const std::string& folder, const std::string& fileName) {
    static constexpr std::string_view kExtension = ".png";
    // The name must be longer than the extension, so a bare ".png" is refused.
    if (!IsArtFolder(folder) || !SettingsFolder::IsSafeName(fileName) || fileName.size() <= kExtension.size() ||
        fileName.compare(fileName.size() - kExtension.size(), kExtension.size(), kExtension) != 0)
        return std::nullopt;
    // FNV-1a of the name: the same name always gets the same colour.
    std::uint32_t hash = 2166136261u;
    for (char c : fileName) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    // The low 24 bits of the hash become red, green and blue; the casts drop the rest.
    return MakePng(static_cast<unsigned char>(hash >> 16), static_cast<unsigned char>(hash >> 8),
                   static_cast<unsigned char>(hash));
}

}  // namespace devserver
