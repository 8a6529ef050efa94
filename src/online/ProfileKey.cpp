/*
 * Makes, checks and stores the player's key. Ensure ties the steps together: a well-formed key is
 * returned as it is, otherwise a new one is saved first.
 */
#include "online/ProfileKey.h"

#include <algorithm>
#include <array>

#include "data/SaveData.h"
#include "engine/Random.h"

std::optional<std::string> ProfileKey::Make() {
    std::array<unsigned char, kDigits / 2> bytes{};
    if (!eng::SecureRandomBytes(bytes.data(), bytes.size())) return std::nullopt;
    constexpr std::string_view kHex = "0123456789abcdef";
    std::string key;
    key.reserve(kDigits);
    for (unsigned char byte : bytes) {
        // The high half comes first: 0x3f becomes "3f", and 16 bytes give 32 digits.
        key += kHex[byte >> 4];
        key += kHex[byte & 0xf];
    }
    return key;
}

bool ProfileKey::IsWellFormed(std::string_view text) {
    return text.size() == kDigits && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

std::optional<std::string> ProfileKey::Ensure(SaveData& save) {
    if (save.key && IsWellFormed(*save.key)) return save.key;
    // A key the server refuses was never bound to a profile, so replacing it loses nothing.
    std::optional<std::string> unusable = std::move(save.key);
    save.key = Make();
    // The key is handed out only once saved; if making or saving it fails, the former value is put
    // back.
    if (save.key && save.Save()) return save.key;
    save.key = std::move(unusable);
    return std::nullopt;
}
