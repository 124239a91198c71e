// Digests and the standard GUID layout. The MD5 itself lives with the platform implementation.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

using Md5Digest = std::array<std::uint8_t, 16>;

// MD5 of the bytes of `data`.
Md5Digest Md5(std::string_view data);
// Lowercase hexadecimal of the digest bytes in order.
std::string Md5Hex(std::string_view data);
// HMAC-SHA256 of `data` under `key`, lowercase hexadecimal: a stable stand-in for an identifier that
// must not travel in the clear.
std::string HmacSha256Hex(std::string_view key, std::string_view data);

enum class GuidForm {
    N,  // 32 digits, no dashes
    D,  // 8-4-4-4-12 with dashes
};

// 16 bytes read as a GUID in its standard layout: Data1 (4 bytes little-endian), Data2 and Data3
// (2 bytes little-endian each), then 8 bytes as they are. Written in lowercase.
std::string GuidText(const std::array<std::uint8_t, 16>& bytes, GuidForm form = GuidForm::D);

}  // namespace engine
