/*
 * Splits an advert unit id into its two numbers and joins them again, keeping the digits as text
 * so that leading zeros survive the round trip.
 */
#include "ads/AdUnitId.h"

#include <algorithm>
#include <cctype>

namespace {

bool IsNumber(std::string_view text) {
    // The unsigned char matters: isdigit is undefined for other negative values than EOF.
    return !text.empty() && text.size() <= AdUnitId::kMaxDigits &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

}  // namespace

std::optional<AdUnitId> AdUnitId::Parse(std::string_view text) {
    if (!text.starts_with(kPrefix)) return std::nullopt;
    text.remove_prefix(kPrefix.size());
    const size_t slash = text.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    const std::string_view publisher = text.substr(0, slash);
    // Only the first slash splits, so 12/3/4 gives the unit 3/4, which IsNumber refuses.
    const std::string_view unit = text.substr(slash + 1);
    if (!IsNumber(publisher) || !IsNumber(unit)) return std::nullopt;
    return AdUnitId{std::string(publisher), std::string(unit)};
}

std::string AdUnitId::Text() const { return std::string(kPrefix) + publisher + "/" + unit; }
