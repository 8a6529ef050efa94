#include <gtest/gtest.h>

#include <string>

#include "SecretHasher.h"

namespace {

using fuwarin::server::SecretHasher;

std::string Hex(const std::string& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char b : bytes) hex += {kDigits[b >> 4], kDigits[b & 15]};
    return hex;
}

TEST(SecretHasher, PasswordHashIsHmacSha256UnderTheSecret) {
    // RFC 4231, test case 2: hashes stored by earlier versions must still match
    const SecretHasher hasher("Jefe");
    EXPECT_EQ(Hex(hasher.PasswordHash("what do ya want for nothing?")),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    // test case 6: a secret longer than SHA-256's block is hashed first; one of exactly a block
    // (the 64 hex digits of a created secret file) is used as it is
    EXPECT_EQ(Hex(SecretHasher(std::string(131, '\xaa'))
                      .PasswordHash("Test Using Larger Than Block-Size Key - Hash Key First")),
              "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
    EXPECT_EQ(Hex(SecretHasher(std::string(64, 'k')).PasswordHash("x")),
              "f91c4c403625fb06910ef93999265bbd2d62baeaec6ff36455498cc124fe3e66");

    const std::string stored = hasher.PasswordHash("k7m2x9");
    EXPECT_TRUE(hasher.PasswordMatches("k7m2x9", stored));
    EXPECT_FALSE(hasher.PasswordMatches("k7m2x8", stored));
    EXPECT_FALSE(hasher.PasswordMatches("k7m2x9", stored.substr(0, 31)));
    EXPECT_FALSE(hasher.PasswordMatches("k7m2x9", ""));
    EXPECT_FALSE(SecretHasher("another secret").PasswordMatches("k7m2x9", stored));
}

TEST(SecretHasher, KindsOfInputNeverShareAHash) {
    const SecretHasher hasher("a secret of sixteen bytes");
    const std::string key = "0123456789abcdef0123456789abcdef";
    EXPECT_NE(hasher.KeyHash(key), hasher.PasswordHash(key));
    EXPECT_EQ(hasher.KeyHash(key), hasher.KeyHash(key));

    const std::string id = hasher.PublicId("a1b2c3d4e5f6");
    EXPECT_EQ(id.size(), SecretHasher::kPublicIdLength);
    EXPECT_EQ(id.front(), '~');
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef", 1), std::string::npos) << id;
    EXPECT_NE(id, hasher.PublicId("a1b2c3d4e5f7"));
    EXPECT_NE(id, SecretHasher("another secret").PublicId("a1b2c3d4e5f6"));
}

}  // namespace
