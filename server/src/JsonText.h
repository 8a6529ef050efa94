#pragma once

#include <string>
#include <string_view>

namespace fuwarin::server {

// JSON strings written straight into an answer buffer, escaped as the answers have always been
// escaped: quotation mark, backslash and the control characters only (\b \f \n \r \t, the rest as
// \u00xx); every other byte, UTF-8 included, as it is.
class JsonText {
public:
    static void AppendString(std::string& out, std::string_view text);
    // The escaped length, to reserve before appending.
    static std::size_t EscapedSize(std::string_view text);
};

}  // namespace fuwarin::server
