#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fuwarin::server {

// The save record travels with every backslash doubled. The server keeps the record itself, so
// the record it hands back to the new device is the one the player had.
class SaveRecordText {
public:
    struct Upload {
        std::string record;
        // The profile key the record carries (its top-level "key"), or empty when it has none.
        std::string key;
    };

    // Halves every pair of backslashes; a lone backslash means the text was not doubled, and a
    // result that is not a JSON object is not a save record: both give nothing.
    static std::optional<Upload> FromUpload(std::string_view posted);
};

}  // namespace fuwarin::server
