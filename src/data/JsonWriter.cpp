/*
 * Holds the string half of the JSON writer: quoting, UTF-8 decoding and escaping. String lets
 * Separate place the comma, then Escaped copies plain runs as they are and sends each remaining
 * character through DecodeUtf8 to a short escape or to CodeUnit. Bad bytes never stop the output;
 * they become U+FFFD.
 */
#include "data/JsonWriter.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

constexpr unsigned kReplacement = 0xFFFD;

constexpr std::pair<unsigned, std::string_view> kShortEscapes[] = {
    {'"', "\\\""}, {'\\', "\\\\"}, {'\b', "\\b"}, {'\t', "\\t"}, {'\n', "\\n"}, {'\f', "\\f"}, {'\r', "\\r"},
};

// Written as itself.
bool Plain(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 32 && u <= 126 && c != '"' && c != '\\';
}

// Decodes one UTF-8 sequence at text[i]; advances i. Overlong forms, surrogates and values
// beyond U+10FFFF are invalid and give U+FFFD for their first byte.
unsigned DecodeUtf8(std::string_view text, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned lead = byte(i);
    int length;
    unsigned point;
    unsigned minimum;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, point = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, point = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, point = lead & 0x07, minimum = 0x10000;
    } else {
        ++i;
        return kReplacement;
    }
    // A sequence cut off by the end of the text must not be read past it. Only the lead byte is
    // consumed, so the bytes left are decoded afresh.
    if (i + length > text.size()) {
        ++i;
        return kReplacement;
    }
    for (int k = 1; k < length; ++k) {
        const unsigned next = byte(i + k);
        if ((next & 0xC0) != 0x80) {
            ++i;
            return kReplacement;
        }
        // Each continuation byte adds six bits: E3 81 82 gives 3, then 0xC1, then 0x3042.
        point = (point << 6) | (next & 0x3F);
    }
    // The minimum catches overlong forms: C0 80 decodes to 0, below 0x80.
    if (point < minimum || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += length;
    return point;
}

}  // namespace

void JsonWriter::String(std::string_view value) {
    Separate();
    Append('"');
    Escaped(value);
    Append('"');
}

void JsonWriter::OptionalString(const std::optional<std::string>& value) {
    if (value) {
        String(*value);
    } else {
        Null();
    }
}

void JsonWriter::Escaped(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const size_t plainEnd = std::find_if_not(text.begin() + i, text.end(), Plain) - text.begin();
        Append(text.substr(i, plainEnd - i));
        // When the text ends in a plain run there is nothing left to decode, and DecodeUtf8 needs
        // a byte at i.
        if ((i = plainEnd) == text.size()) break;
        const unsigned point = DecodeUtf8(text, i);
        const auto* shortEscape = std::find_if(std::begin(kShortEscapes), std::end(kShortEscapes),
                                               [&](const auto& escape) { return escape.first == point; });
        if (shortEscape != std::end(kShortEscapes)) {
            Append(shortEscape->second);
        } else if (point >= 0x10000) {
            // U+1F600 less 0x10000 is 0xF600; its upper bits give D83D and its low ten bits DE00.
            CodeUnit(0xD800 + ((point - 0x10000) >> 10));
            CodeUnit(0xDC00 + ((point - 0x10000) & 0x3FF));
        } else {
            CodeUnit(point);
        }
    }
}

// Takes one UTF-16 unit, at most 0xFFFF, since just four hex digits are written.
void JsonWriter::CodeUnit(unsigned unit) {
    constexpr char kHex[] = "0123456789ABCDEF";
    const char escape[6] = {
        '\\', 'u', kHex[(unit >> 12) & 0xF], kHex[(unit >> 8) & 0xF], kHex[(unit >> 4) & 0xF], kHex[unit & 0xF]};
    Append(std::string_view(escape, sizeof escape));
}
