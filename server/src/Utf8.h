#pragma once

#include <string_view>

namespace fuwarin::server {

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no surrogates, nothing past
// U+10FFFF. Text that fails here could not be written into a JSON answer.
bool IsValidUtf8(std::string_view text);

}  // namespace fuwarin::server
