#pragma once

#include <string_view>

namespace fuwarin::server {

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no surrogates, nothing past
// U+10FFFF. Text that fails here could not be written into a JSON answer.
bool IsValidUtf8(std::string_view text);

// Well-formed UTF-8 that shows as one line of plain text wherever it is drawn: no control
// characters (NUL among them), no line or paragraph separators, and none of the bidirectional
// embeddings, overrides and isolates that would turn the text around it backwards.
bool IsPlainText(std::string_view text);

}  // namespace fuwarin::server
