#include "engine/TextLayout.h"

#include <algorithm>

#include "engine/Utf8.h"

namespace eng {

namespace {

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; }

// Scripts written without spaces between words: a line may break between any two characters.
bool BreaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF)     // CJK radicals, kana, CJK symbols, ideographs
           || (c >= 0xAC00 && c <= 0xD7AF)  // Hangul syllables
           || (c >= 0xF900 && c <= 0xFAFF)  // compatibility ideographs
           || (c >= 0xFE30 && c <= 0xFE4F)  // CJK compatibility forms
           || (c >= 0xFF00 && c <= 0xFFEF)  // full-width forms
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

// A Japanese line reads best when it ends a phrase: after a closing bracket or punctuation.
bool EndsPhrase(std::string_view segment) {
    static constexpr std::u32string_view kPhraseEnds = U"。、，．！？」』）】〕〉》］｝〙〗…‥),.!?";
    char32_t last = 0;
    for (size_t pos = 0; pos < segment.size();) last = NextCodepoint(segment, pos);
    return Contains(kPhraseEnds, last);
}

bool EndsWithSpace(std::string_view segment) { return TrimEnd(segment).size() < segment.size(); }

// A line of Japanese that would break between two characters of a phrase breaks instead after
// the phrase before, if that keeps the line at least this full.
constexpr float kPhraseBreakFill = 0.6f;

class ParagraphWrapper {
public:
    ParagraphWrapper(std::string_view paragraph, float width, const MeasureLine& measure)
        : segments_(Segments(paragraph)), width_(width), measure_(measure) {}

    void Wrap(std::vector<std::string>& lines) {
        size_t start = 0;
        while (start < segments_.size()) {
            CutTooWide(start, lines);
            size_t end = start + 1;
            while (end < segments_.size() && Width(start, end + 1) <= width_) ++end;
            if (end < segments_.size()) end = PhraseEnd(start, end);
            lines.emplace_back(TrimEnd(Joined(start, end)));
            start = end;
        }
        if (segments_.empty()) lines.emplace_back();
    }

private:
    std::string_view Joined(size_t start, size_t end) const {
        const char* first = segments_[start].data();
        const std::string_view& last = segments_[end - 1];
        return {first, static_cast<size_t>(last.data() + last.size() - first)};
    }

    float Width(size_t start, size_t end) const { return measure_(TrimEnd(Joined(start, end))); }

    // A piece wider than the whole line loses what fits of it to lines of its own.
    void CutTooWide(size_t index, std::vector<std::string>& lines) {
        std::string_view& piece = segments_[index];
        while (measure_(TrimEnd(piece)) > width_) {
            size_t cut = FittingPrefix(piece, width_, measure_);
            if (cut >= piece.size()) return;
            lines.emplace_back(piece.substr(0, cut));
            piece.remove_prefix(cut);
        }
    }

    size_t PhraseEnd(size_t start, size_t end) const {
        if (EndsWithSpace(segments_[end - 1]) || EndsPhrase(segments_[end - 1])) return end;
        for (size_t j = end - 1; j > start; --j) {
            if (!EndsPhrase(segments_[j - 1])) continue;
            return Width(start, j) >= kPhraseBreakFill * width_ ? j : end;
        }
        return end;
    }

    std::vector<std::string_view> segments_;
    float width_;
    const MeasureLine& measure_;
};

}  // namespace

std::vector<std::string> WrapText(std::string_view utf8, float width, const MeasureLine& measure) {
    std::vector<std::string> lines;
    while (true) {
        size_t newline = utf8.find('\n');
        std::string_view paragraph = utf8.substr(0, newline);
        if (paragraph.ends_with('\r')) paragraph.remove_suffix(1);
        if (width > 0) {
            ParagraphWrapper(paragraph, width, measure).Wrap(lines);
        } else {
            lines.emplace_back(paragraph);
        }
        if (newline == std::string_view::npos) return lines;
        utf8.remove_prefix(newline + 1);
    }
}

}  // namespace eng
