#pragma once

#include <string>
#include <string_view>

// Random player ids and take-over passwords from the operating system's secure source.
class PasswordGenerator {
public:
    // The ten digits and the lowercase letters without i, l and o.
    static constexpr std::string_view passwordChars = "0123456789abcdefghjkmnpqrstuvwxyz";
    static constexpr int kUserIdLength = 12;
    static constexpr int kPasswordLength = 6;

    // Each character drawn independently and uniformly from passwordChars. Throws
    // std::runtime_error when the secure source fails.
    static std::string GeneratePassword(int length);
    // The character a random byte stands for, or none (-1) when the byte must be drawn again:
    // 256 is not a multiple of 33, so the top bytes would favour the first characters.
    static int CharIndexOfByte(unsigned char byte);
};
