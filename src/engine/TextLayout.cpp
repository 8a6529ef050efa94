#include "engine/TextLayout.h"

#include <algorithm>

#include "engine/Utf8.h"

namespace eng {

namespace {

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; }

// Scripts written without spaces between words: a line may break between any two characters.
bool BreaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF)      // CJK radicals, kana, CJK symbols, ideographs
           || (c >= 0xAC00 && c <= 0xD7AF)   // Hangul syllables
           || (c >= 0xF900 && c <= 0xFAFF)   // compatibility ideographs
           || (c >= 0xFE30 && c <= 0xFE4F)   // CJK compatibility forms
           || (c >= 0xFF00 && c <= 0xFFEF)   // full-width forms
           || (c >= 0x20000 && c <= 0x3FFFF);
}

bool Contains(std::u32string_view set, char32_t c) { return set.find(c) != std::u32string_view::npos; }

bool NeverStartsLine(char32_t c) {
    static constexpr std::u32string_view kClosing =
        U"。、，．！？」』）】〕〉》］｝〙〗・：；ー…‥々ゝゞヽヾぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ"
        U"),.!?:;]}%";
    return Contains(kClosing, c);
}

bool NeverEndsLine(char32_t c) {
    static constexpr std::u32string_view kOpening = U"「『（【〔〈《［｛〘〖([{";
    return Contains(kOpening, c);
}

bool CanBreakBetween(char32_t before, char32_t after) {
    if (NeverStartsLine(after) || NeverEndsLine(before) || IsSpace(after)) return false;
    return IsSpace(before) || BreaksAnywhere(before) || BreaksAnywhere(after);
}

// Pieces of a paragraph that a line may not be broken inside.
std::vector<std::string_view> Segments(std::string_view paragraph) {
    std::vector<std::string_view> segments;
    size_t start = 0;
    size_t pos = 0;
    char32_t previous = 0;
    while (pos < paragraph.size()) {
        size_t here = pos;
        char32_t c = NextCodepoint(paragraph, pos);
        if (here > start && CanBreakBetween(previous, c)) {
            segments.push_back(paragraph.substr(start, here - start));
            start = here;
        }
        previous = c;
    }
    if (start < paragraph.size()) segments.push_back(paragraph.substr(start));
    return segments;
}

std::string_view TrimEnd(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    if (s.ends_with("\u3000")) return TrimEnd(s.substr(0, s.size() - 3));
    return s;
}

// The longest prefix of a too-wide piece that fits, at least one character.
size_t FittingPrefix(std::string_view piece, float width, const MeasureLine& measure) {
    size_t fit = 0;
    size_t pos = 0;
    NextCodepoint(piece, pos);
    while (true) {
        fit = pos;
        if (pos >= piece.size()) return fit;
        size_t next = pos;
        NextCodepoint(piece, next);
        if (measure(piece.substr(0, next)) > width) return fit;
        pos = next;
    }
}

void WrapParagraph(std::string_view paragraph, float width, const MeasureLine& measure,
                   std::vector<std::string>& lines) {
    std::string_view line;  // always a prefix of what is left of the paragraph
    std::string_view rest = paragraph;
    for (std::string_view segment : Segments(paragraph)) {
        std::string_view candidate(rest.data(), line.size() + segment.size());
        if (line.empty() || measure(TrimEnd(candidate)) <= width) {
            line = candidate;
        } else {
            lines.emplace_back(TrimEnd(line));
            rest.remove_prefix(line.size());
            line = segment;
        }
        while (measure(TrimEnd(line)) > width) {
            size_t cut = FittingPrefix(line, width, measure);
            if (cut >= line.size()) break;
            lines.emplace_back(line.substr(0, cut));
            rest.remove_prefix(cut);
            line = line.substr(cut);
        }
    }
    lines.emplace_back(width > 0 ? TrimEnd(line) : line);
}

}  // namespace

std::vector<std::string> WrapText(std::string_view utf8, float width, const MeasureLine& measure) {
    std::vector<std::string> lines;
    while (true) {
        size_t newline = utf8.find('\n');
        std::string_view paragraph = utf8.substr(0, newline);
        if (paragraph.ends_with('\r')) paragraph.remove_suffix(1);
        if (width > 0) {
            WrapParagraph(paragraph, width, measure, lines);
        } else {
            lines.emplace_back(paragraph);
        }
        if (newline == std::string_view::npos) return lines;
        utf8.remove_prefix(newline + 1);
    }
}

}  // namespace eng
