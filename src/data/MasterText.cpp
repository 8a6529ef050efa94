/*
 * Cuts a table text into lines and a line into fields. The constructor copies the trimmed text
 * into body_ and fills lines_ with views of that copy, so body_ must not change afterwards.
 */
#include "data/MasterText.h"

#include <algorithm>

MasterText::MasterText(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\n\v\f\r";
    const size_t first = std::min(text.find_first_not_of(kBlanks), text.size());
    // In a text of blanks only, first is the text's size and body_ stays empty; the loop below
    // still adds one empty line, so Lines().front() is valid.
    const size_t end = first == text.size() ? first : text.find_last_not_of(kBlanks) + 1;
    firstLine_ += static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(first), '\n'));
    body_.reserve(end - first);
    std::copy_if(text.begin() + static_cast<std::ptrdiff_t>(first), text.begin() + static_cast<std::ptrdiff_t>(end),
                 std::back_inserter(body_), [](char c) { return c != '\r'; });
    const std::string_view body = body_;
    for (size_t start = 0;;) {
        const size_t feed = body.find('\n', start);
        lines_.push_back(body.substr(start, feed - start));
        if (feed == std::string_view::npos) break;
        start = feed + 1;
    }
}

std::vector<std::string_view> MasterText::Split(std::string_view line) {
    std::vector<std::string_view> pieces;
    for (size_t start = 0;;) {
        const size_t comma = line.find(',', start);
        // Without a further comma the count runs past the end and substr cuts it there; "a,,b"
        // gives "a", "" and "b".
        pieces.push_back(line.substr(start, comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return pieces;
}
