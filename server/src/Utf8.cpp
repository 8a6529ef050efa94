/*
 * Checks text by decoding it one code point at a time. Both public checks run the same loop, which
 * stops at the first malformed sequence or refused code point; they differ only in the test
 * applied to each decoded value. Empty text passes both.
 */
#include "Utf8.h"

#include <cstdint>
#include <optional>

namespace fuwarin::server {

namespace {

// The code point starting at text[i], advancing i past it; nothing when the bytes there are not
// a well-formed sequence.
std::optional<std::uint32_t> NextCodePoint(std::string_view text, std::size_t& i) {
    // The caller keeps i below text.size(). For E2 82 AC the lead gives 2, then 0x82, then 0x20AC,
    // and i moves on by 3.
    const auto lead = static_cast<std::uint8_t>(text[i]);
    std::size_t length = 0;
    std::uint32_t code = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07;
    } else {
        return std::nullopt;
    }
    // Checked before the loop below, which would otherwise read past the end of a truncated
    // sequence.
    if (text.size() - i < length) return std::nullopt;
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<std::uint8_t>(text[i + k]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        code = (code << 6) | (next & 0x3F);
    }
    // Indexed by length; entries 0 and 1 are padding. C0 80 decodes to 0, below the 0x80 that two
    // bytes must reach, so it is refused as overlong.
    static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
    i += length;
    return code;
}

bool IsPlain(std::uint32_t code) {
    // Tab and newline count as controls here, as do DEL and U+0080 to U+009F.
    const bool control = code < 0x20 || (code >= 0x7F && code <= 0x9F);
    const bool separator = code == 0x2028 || code == 0x2029;
    const bool bidirectional = (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
    return !control && !separator && !bidirectional;
}

template <class Accept>
bool AllCodePoints(std::string_view text, Accept accept) {
    for (std::size_t i = 0; i < text.size();) {
        const std::optional<std::uint32_t> code = NextCodePoint(text, i);
        if (!code || !accept(*code)) return false;
    }
    return true;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
    return AllCodePoints(text, [](std::uint32_t) { return true; });
}

bool IsPlainText(std::string_view text) { return AllCodePoints(text, IsPlain); }

}  // namespace fuwarin::server
