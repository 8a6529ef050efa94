/*
 * Turns the field texts of a table row into values. Load hands the pairs to the row's SetField,
 * and SetColumnField picks ParseInt or ParseFloat by the member's type. A text that does not parse
 * leaves here as std::invalid_argument, which SetColumnField turns into a MasterFieldError with
 * the column's name.
 */
#include "data/MasterBase.h"

#include <charconv>

namespace {

std::string_view TrimBlanks(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\n\v\f\r";
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// from_chars takes no plus sign; the table format allows one.
std::string_view NumberText(std::string_view text) {
    std::string_view number = TrimBlanks(text);
    // The plus goes only when no second sign follows: "+5" becomes "5", but "+-5" keeps its plus
    // and fails instead of reading as -5.
    if (number.size() > 1 && number[0] == '+' && number[1] != '-' && number[1] != '+') number.remove_prefix(1);
    return number;
}

template <class Number, class... Format>
Number ParseNumber(std::string_view text, const char* kind, Format... format) {
    const std::string_view number = NumberText(text);
    Number value{};
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value, format...);
    // from_chars stops at the first character it cannot use, so "12x" gives 12 without an error;
    // only the end test rejects it.
    if (number.empty() || error != std::errc{} || end != number.data() + number.size()) {
        throw std::invalid_argument("\"" + std::string(text) + "\" is not " + kind);
    }
    return value;
}

}  // namespace

void MasterBase::Load(const FieldList& fields) {
    for (const auto& [key, value] : fields) SetField(key, value);
}

int MasterBase::ParseInt(std::string_view text) { return ParseNumber<int>(text, "an int"); }

float MasterBase::ParseFloat(std::string_view text) {
    return ParseNumber<float>(text, "a float", std::chars_format::general);
}
