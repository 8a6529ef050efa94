#pragma once

#include <optional>
#include <string>
#include <string_view>

// An advert unit of our advert service: "fuwarin-ads-" + the publisher number + "/" + the unit
// number, both plain digits.
struct AdUnitId {
    static constexpr std::string_view kPrefix = "fuwarin-ads-";
    // Long enough for any 64-bit number, short enough to keep a request small.
    static constexpr size_t kMaxDigits = 20;

    std::string publisher;
    std::string unit;

    static std::optional<AdUnitId> Parse(std::string_view text);
    std::string Text() const;
};
