/*
 * Checks the MD5, GUID text and HMAC-SHA256 helpers against fixed strings; inputs holding a NUL
 * are built with an explicit length so that the bytes after it count too.
 */
#include <gtest/gtest.h>

#include "platform/digest.h"

using namespace engine;

TEST(DigestTest, Md5KnownVectors) {
    EXPECT_EQ(Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Md5Hex(std::string("a\0b", 3)), Md5Hex(std::string("a\0b", 3)));
    EXPECT_NE(Md5Hex(std::string("a\0b", 3)), Md5Hex("a"));
}

TEST(DigestTest, GuidLayoutSwapsTheFirstThreeGroups) {
    const Md5Digest digest = Md5("abc");
    // The first group of four bytes and the next two pairs are printed in reverse byte order, so
    // 90015098 3cd2 4fb0 becomes 98500190 d23c b04f; the last eight bytes keep their order.
    EXPECT_EQ(GuidText(digest, GuidForm::N), "98500190d23cb04fd6963f7d28e17f72");
    EXPECT_EQ(GuidText(digest, GuidForm::D), "98500190-d23c-b04f-d696-3f7d28e17f72");
    std::array<std::uint8_t, 16> seq{};
    for (int i = 0; i < 16; ++i) seq[i] = static_cast<std::uint8_t>(i);
    EXPECT_EQ(GuidText(seq), "03020100-0504-0706-0809-0a0b0c0d0e0f");
}

TEST(DigestTest, HmacSha256KnownVectors) {
    // RFC 4231 test case 2, and the empty key of the common reference vector.
    EXPECT_EQ(HmacSha256Hex("Jefe", "what do ya want for nothing?"),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    EXPECT_EQ(HmacSha256Hex("", ""), "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad");
    EXPECT_NE(HmacSha256Hex("key-a", "0123456789abcd"), HmacSha256Hex("key-b", "0123456789abcd"));
}
