/*
 * Checks the hash against a published HMAC-SHA-256 result, then checks that a stored hash matches
 * its own password but not a changed password, a damaged hash or another secret.
 */
#include <gtest/gtest.h>

#include <string>

#include "PasswordHasher.h"

namespace {

using fuwarin::server::PasswordHasher;

std::string Hex(const std::string& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    // The unsigned type matters: a byte above 127 in a signed char would give a negative index.
    for (unsigned char b : bytes) hex += {kDigits[b >> 4], kDigits[b & 15]};
    return hex;
}

TEST(PasswordHasher, IsHmacSha256UnderTheSecret) {
    // RFC 4231, test case 2
    const PasswordHasher hasher("Jefe");
    EXPECT_EQ(Hex(hasher.Hash("what do ya want for nothing?")),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");

    const std::string stored = hasher.Hash("k7m2x9");
    EXPECT_TRUE(hasher.Matches("k7m2x9", stored));
    EXPECT_FALSE(hasher.Matches("k7m2x8", stored));
    // The full hash has 32 bytes; a prefix of 31 agrees in every byte it has and must still fail.
    EXPECT_FALSE(hasher.Matches("k7m2x9", stored.substr(0, 31)));
    EXPECT_FALSE(hasher.Matches("k7m2x9", ""));
    EXPECT_FALSE(PasswordHasher("another secret").Matches("k7m2x9", stored));
}

}  // namespace
