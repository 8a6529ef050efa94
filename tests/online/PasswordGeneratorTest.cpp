/*
 * Checks that generated ids and passwords use only the allowed characters and favour none of them.
 * The byte-to-character mapping is tested exactly, over all 256 byte values, and the finished
 * generator statistically, over one long text.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "online/PasswordGenerator.h"

namespace {

constexpr std::string_view kAlphabet = PasswordGenerator::passwordChars;

TEST(PasswordGeneratorTest, AlphabetHasNoLookalikesOrCapitals) {
    // Ten digits and 26 small letters without i, l and o make 33.
    EXPECT_EQ(kAlphabet.size(), 33u);
    for (char c : std::string_view("ilo")) EXPECT_EQ(kAlphabet.find(c), std::string_view::npos) << c;
    for (char c : kAlphabet) EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z')) << c;
}

TEST(PasswordGeneratorTest, IdsAndPasswordsHaveTheirLengthAndOnlyAlphabetCharacters) {
    // Besides the two real lengths, 0 must give an empty text, and 200 needs more characters than
    // the alphabet has.
    for (int length : {PasswordGenerator::kUserIdLength, PasswordGenerator::kPasswordLength, 0, 1, 200}) {
        for (int i = 0; i < 20; ++i) {
            const std::string text = PasswordGenerator::GeneratePassword(length);
            ASSERT_EQ(static_cast<int>(text.size()), length);
            for (char c : text) ASSERT_NE(kAlphabet.find(c), std::string_view::npos) << text;
        }
    }
    // With 33 choices in each of 12 places, two equal results are practically impossible unless
    // the generator repeats itself.
    EXPECT_NE(PasswordGenerator::GeneratePassword(12), PasswordGenerator::GeneratePassword(12));
}

TEST(PasswordGeneratorTest, EveryCharacterStandsForTheSameNumberOfBytes) {
    // 231 = 7 × 33 bytes are used, the 25 above them are drawn again.
    std::array<int, 33> bytesPerCharacter{};
    int rejected = 0;
    for (int byte = 0; byte < 256; ++byte) {
        int index = PasswordGenerator::CharIndexOfByte(static_cast<unsigned char>(byte));
        if (index < 0) {
            ++rejected;
            // A negative index means the byte is to be drawn again; 230 is the last byte in use.
            EXPECT_GE(byte, 231);
            continue;
        }
        // Fatal on purpose, since the index is used on the array right after.
        ASSERT_LT(index, 33);
        ++bytesPerCharacter[index];
    }
    EXPECT_EQ(rejected, 25);
    for (int count : bytesPerCharacter) EXPECT_EQ(count, 7);
}

TEST(PasswordGeneratorTest, DrawsLookUniform) {
    // 66,000 characters: 2,000 expected per character. A chi-square above 100 with 32 degrees
    // of freedom happens by chance less than once in ten million runs; a modulo bias (the first
    // 25 characters 8/7 as likely) would give about 900.
    constexpr int kCharacters = 66000;
    std::array<int, 33> counts{};
    const std::string text = PasswordGenerator::GeneratePassword(kCharacters);
    // The position in the alphabet serves as the array index, which relies on the text holding
    // alphabet characters only.
    for (char c : text) ++counts[kAlphabet.find(c)];
    const double expected = kCharacters / 33.0;
    double chiSquare = 0;
    // A character seen 2,100 times instead of 2,000 adds 100 × 100 / 2,000 = 5 to the sum.
    for (int count : counts) chiSquare += (count - expected) * (count - expected) / expected;
    EXPECT_LT(chiSquare, 100.0);
}

}  // namespace
