/*
 * Builds random text by drawing 64 bytes at a time and mapping each to a character, skipping those
 * that would skew the choice.
 */
#include "online/PasswordGenerator.h"

#include <array>
#include <stdexcept>

#include "engine/Random.h"

namespace {
constexpr int kAlphabet = static_cast<int>(PasswordGenerator::passwordChars.size());
// The largest multiple of the alphabet size that fits in a byte.
constexpr int kAcceptBelow = 256 / kAlphabet * kAlphabet;
}  // namespace

// With 33 characters the limit is 7 * 33 = 231: byte 230 gives index 32, the last character, while
// 231 to 255 give -1.
int PasswordGenerator::CharIndexOfByte(unsigned char byte) { return byte < kAcceptBelow ? byte % kAlphabet : -1; }

std::string PasswordGenerator::GeneratePassword(int length) {
    std::string text;
    std::array<unsigned char, 64> bytes{};
    // Draws another block if skipped bytes leave the text short; a length of 0 or less returns an
    // empty text without drawing.
    while (static_cast<int>(text.size()) < length) {
        if (!eng::SecureRandomBytes(bytes.data(), bytes.size())) {
            throw std::runtime_error("the secure random source failed");
        }
        for (unsigned char byte : bytes) {
            int index = CharIndexOfByte(byte);
            if (index < 0) continue;
            text += passwordChars[index];
            if (static_cast<int>(text.size()) == length) break;
        }
    }
    return text;
}
