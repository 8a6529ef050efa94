/*
 * Looks each byte up in a table built at compile time. Both functions read the same table, so
 * EscapedSize gives exactly the number of bytes that AppendString adds.
 */
#include "JsonText.h"

#include <array>

namespace fuwarin::server {

namespace {

// For each byte: 0 when it goes as it is, else the letter after the backslash ('u' for \u00xx).
constexpr std::array<char, 256> MakeEscapes() {
    std::array<char, 256> escapes{};
    // This must come first: the assignments below replace 'u' for the control characters that have
    // a short escape.
    for (int c = 0; c < 0x20; ++c) escapes[c] = 'u';
    escapes['"'] = '"';
    escapes['\\'] = '\\';
    escapes['\b'] = 'b';
    escapes['\f'] = 'f';
    escapes['\n'] = 'n';
    escapes['\r'] = 'r';
    escapes['\t'] = 't';
    return escapes;
}

constexpr std::array<char, 256> kEscapes = MakeEscapes();

// Where char is signed, UTF-8 bytes above 0x7f would be negative indexes without the cast.
char EscapeOf(char c) { return kEscapes[static_cast<unsigned char>(c)]; }

}  // namespace

std::size_t JsonText::EscapedSize(std::string_view text) {
    std::size_t size = text.size() + 2;
    for (char c : text) {
        const char escape = EscapeOf(c);
        if (escape) size += escape == 'u' ? 5 : 1;
    }
    return size;
}

void JsonText::AppendString(std::string& out, std::string_view text) {
    static constexpr char kDigits[] = "0123456789abcdef";
    out.push_back('"');
    std::size_t plainFrom = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char escape = EscapeOf(text[i]);
        if (!escape) continue;
        // Copies the run of plain bytes since the last escape in one piece; the append after the
        // loop does the same for the tail.
        out.append(text.substr(plainFrom, i - plainFrom));
        out.push_back('\\');
        out.push_back(escape);
        if (escape == 'u') {
            const auto byte = static_cast<unsigned char>(text[i]);
            out.append("00");
            out.push_back(kDigits[byte >> 4]);
            out.push_back(kDigits[byte & 15]);
        }
        plainFrom = i + 1;
    }
    out.append(text.substr(plainFrom));
    out.push_back('"');
}

}  // namespace fuwarin::server
