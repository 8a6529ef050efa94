#include "Decimal.h"

#include <charconv>

namespace fuwarin::server {

std::optional<std::int32_t> ParseDecimal(std::string_view text) {
    const std::size_t digitsFrom = !text.empty() && text.front() == '-' ? 1 : 0;
    if (text.size() == digitsFrom) return std::nullopt;
    // from_chars accepts a leading minus only; a '+' or blank fails here as it should
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace fuwarin::server
