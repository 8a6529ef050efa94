#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace fuwarin::server {

// A 32-bit signed integer written in plain decimal: an optional minus sign and digits, nothing else.
std::optional<std::int32_t> ParseDecimal(std::string_view text);

}  // namespace fuwarin::server
