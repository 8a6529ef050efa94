#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "Form.h"

namespace fuwarin::server {

enum class FieldKind {
    Id,       // letters and digits: player ids and take-over passwords
    Name,     // one line of plain UTF-8 text: player names
    Integer,  // a 32-bit signed decimal
    Deck,     // the deck text
    Key,      // a profile key: 32 lowercase hex digits
    Raw,      // checked by its endpoint: the save record
};

struct FieldRule {
    std::string_view name;
    FieldKind kind;
    std::size_t maxBytes;
    bool required = true;
};

// Reads application/x-www-form-urlencoded text (a POST body or a query string) against the fields
// an endpoint expects. Anything it cannot read unambiguously throws BadRequest, so a handler only
// ever sees complete, well-formed values. Fields the endpoint does not know are skipped.
class FormParser {
public:
    static Form Parse(std::string_view encoded, std::span<const FieldRule> rules);
    // Percent-decoding with '+' as a blank; nothing on a broken escape.
    static bool Decode(std::string_view encoded, std::string& decoded);
    // A profile key: 32 lowercase hex digits.
    static bool IsKey(std::string_view value);
};

}  // namespace fuwarin::server
