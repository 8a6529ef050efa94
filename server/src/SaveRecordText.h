#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fuwarin::server {

// The save record travels with every backslash doubled. The server keeps the record itself, so
// the record it hands back to the new device is the one the player had.
class SaveRecordText {
public:
    // Halves every pair of backslashes; a lone backslash means the text was not doubled, and a
    // result that is not a JSON object is not a save record: both give nothing.
    static std::optional<std::string> FromUpload(std::string_view posted);
};

}  // namespace fuwarin::server
