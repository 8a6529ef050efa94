#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/TextFit.h"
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
        {"あいう。えお", 3, {"あい", "う。", "えお"}},  // 。 never starts a line
        {"あい、」うえ", 3, {"あ", "い、」", "うえ"}},
        {"あ「いう」え", 2, {"あ", "「い", "う」", "え"}},  // 「 never ends a line
        {"日本語 text here", 7, {"日本語", "text", "here"}},
        // a Japanese line ends its phrase after punctuation when the line stays full enough
        {"あいう、えおかきくけ", 5, {"あいう、", "えおかきく", "け"}},
        {"あいうえ」おかきく", 5, {"あいうえ」", "おかきく"}},
        {"あ、いうえおか", 5, {"あ、いうえ", "おか"}},
        {"hi, there you", 9, {"hi, there", "you"}},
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

namespace {

// Characters half as wide as the font size, lines 1.25 sizes apart and 1.5 sizes tall (room above
// and below the glyphs), as a font would lay them out.
eng::Vec2 MeasureBlock(std::string_view text, float size, float wrapWidth) {
    const float charWidth = size * 0.5f;
    const auto lines = eng::WrapText(text, wrapWidth > 0 ? wrapWidth / charWidth : 0, CountCharacters);
    float widest = 0;
    for (const auto& line : lines) widest = std::max(widest, CountCharacters(line) * charWidth);
    return {widest, (static_cast<float>(lines.size()) * 1.25f + 0.25f) * size};
}

}  // namespace

TEST(TextFit, ShrinksToTheMinimumThenWraps) {
    struct FitCase {
        const char* what;
        const char* text;
        eng::TextBox box;
        eng::TextFit fit;  // font sizes compared to within a unit
    };
    const FitCase kCases[] = {
        {"fits as it is", "abcd", {{100, 30}, 20, 10, 0, false, true}, {20, 0, false, true}},
        {"no shrinking asked", "abcdefghijkl", {{100, 30}, 20, 10, 0, false, false}, {20, 0, false, false}},
        {"one line, smaller", "abcdefghijkl", {{100, 30}, 20, 10, 0, false, true}, {16.6f, 0, false, true}},
        {"the default minimum is three fifths, then it wraps",
         "abcdefghijklmnopqrstuvwxyz",
         {{100, 60}, 20, 0, 0, false, true},
         {17.1f, 0, true, true}},
        {"below the minimum it wraps",
         "abcdef ghijkl mnopqr",
         {{100, 60}, 20, 14, 0, false, true},
         {17.3f, 0, true, true}},
        {"too long even wrapped at the minimum",
         "abcdef ghijkl mnopqr stuvwx",
         {{100, 30}, 20, 14, 0, false, true},
         {7.1f, 0, false, false}},
        {"a paragraph shrinks until its lines fit",
         "aaaa bbbb cccc dddd eeee",
         {{100, 60}, 20, 0, 0, true, true},
         {17.3f, 0, true, true}},
        {"a paragraph stops at its minimum",
         "aaaa bbbb cccc dddd eeee ffff gggg",
         {{100, 30}, 20, 15, 0, true, true},
         {15, 0, true, false}},
        {"the outline shrinks with the text",
         "abcdefghijkl",
         {{100, 30}, 20, 10, 2, false, true},
         {15.6f, 1.56f, false, true}},
    };
    for (const auto& c : kCases) {
        const eng::TextFit fit = eng::FitText(c.text, c.box, MeasureBlock);
        EXPECT_NEAR(fit.fontSize, c.fit.fontSize, 1) << c.what;
        EXPECT_NEAR(fit.outline, c.fit.outline, 0.2f) << c.what;
        EXPECT_EQ(fit.wrap, c.fit.wrap) << c.what;
        EXPECT_EQ(fit.fits, c.fit.fits) << c.what;
        const eng::Vec2 needs = MeasureBlock(c.text, fit.fontSize, fit.wrap ? c.box.size.x : 0);
        if (fit.fits) {
            const float glyphHeight = needs.y - 0.5f * fit.fontSize;  // the last line counts as its size
            EXPECT_TRUE(needs.x <= c.box.size.x + 0.5f && glyphHeight <= c.box.size.y + 0.5f) << c.what;
        }
    }
}
