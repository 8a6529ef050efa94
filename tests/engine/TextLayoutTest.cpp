#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/TextLayout.h"
#include "engine/Utf8.h"

namespace {

// Every character one unit wide, so widths read as character counts.
float CountCharacters(std::string_view s) {
    float n = 0;
    for (size_t pos = 0; pos < s.size(); ++n) eng::NextCodepoint(s, pos);
    return n;
}

}  // namespace

TEST(TextLayout, WrapsLatinAtSpacesAndCjkAnywhereKeepingPunctuationAttached) {
    struct WrapCase {
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    const WrapCase kCases[] = {
        {"hello world foo", 11, {"hello world", "foo"}},
        {"hello world foo", 5, {"hello", "world", "foo"}},
        {"abcdefgh", 3, {"abc", "def", "gh"}},  // a word wider than the line is cut
        {"あいうえお", 2, {"あい", "うえ", "お"}},
        {"あいう。えお", 3, {"あい", "う。え", "お"}},  // 。 never starts a line
        {"あい、」うえ", 3, {"あ", "い、」", "うえ"}},
        {"あ「いう」え", 2, {"あ", "「い", "う」", "え"}},  // 「 never ends a line
        {"日本語 text here", 7, {"日本語", "text", "here"}},
        {"ab\ncd", 0, {"ab", "cd"}},  // no width: newlines only
        {"line one\r\n\nthree", 20, {"line one", "", "three"}},
        {"", 5, {""}},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(eng::WrapText(c.text, c.width, CountCharacters), c.lines) << c.text << " in " << c.width;
    }
}

TEST(TextLayout, MalformedUtf8IsWalkedByteByByte) {
    const std::string bad =
        "a\xE3\x81"
        "b\xFF\xC0\xAF";  // truncated sequence, stray byte, overlong
    std::u32string decoded;
    for (size_t pos = 0; pos < bad.size();) decoded.push_back(eng::NextCodepoint(bad, pos));
    EXPECT_EQ(decoded, U"a\uFFFD\uFFFDb\uFFFD\uFFFD\uFFFD");
}
