/*
 * Turns bytes into lowercase hex text for MD5 digests, HMAC-SHA-256 codes and 16-byte GUIDs. The
 * text functions share AppendHex, which writes two digits for a byte, high half first.
 */
#include "platform/digest.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace engine {
namespace {

constexpr char kHex[] = "0123456789abcdef";

void AppendHex(std::string& out, std::uint8_t byte) {
    out += kHex[byte >> 4];
    out += kHex[byte & 0x0f];
}

}  // namespace

Md5Digest Md5(std::string_view data) {
    Md5Digest digest{};
    unsigned int size = 0;
    // One-shot EVP call: the low-level MD5() functions are deprecated in OpenSSL 3.
    EVP_Digest(data.data(), data.size(), digest.data(), &size, EVP_md5(), nullptr);
    return digest;
}

std::string Md5Hex(std::string_view data) {
    const Md5Digest digest = Md5(data);
    std::string out;
    for (std::uint8_t b : digest) AppendHex(out, b);
    return out;
}

std::string HmacSha256Hex(std::string_view key, std::string_view data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    // An empty view may carry a null pointer, so HMAC gets this address together with length 0.
    static const char kNoKey = 0;
    HMAC(EVP_sha256(), key.empty() ? &kNoKey : key.data(), static_cast<int>(key.size()),
         reinterpret_cast<const unsigned char*>(data.data()), data.size(), digest, &size);
    std::string out;
    for (unsigned int i = 0; i < size; ++i) AppendHex(out, digest[i]);
    return out;
}

// kOrder reverses the first 4, 2 and 2 bytes and leaves the last 8 in place. Bytes 00 to 0f give
// 03020100-0504-0706-0809-0a0b0c0d0e0f in form D, and the same 32 digits without dashes otherwise.
std::string GuidText(const std::array<std::uint8_t, 16>& b, GuidForm form) {
    static constexpr int kOrder[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
    std::string out;
    for (int i = 0; i < 16; ++i) {
        if (form == GuidForm::D && (i == 4 || i == 6 || i == 8 || i == 10)) out += '-';
        AppendHex(out, b[kOrder[i]]);
    }
    return out;
}

}  // namespace engine
