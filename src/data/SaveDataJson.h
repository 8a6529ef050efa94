#pragma once

#include <optional>
#include <string>
#include <string_view>

class SaveData;

// The stored text of the save record and its reader.
//
// Reading takes any JSON object; a value of the wrong JSON type for a field (a string for an
// int, a number for a list) makes the whole text "not a record". Skipping just that field
// would keep a partial record and let the next save overwrite the only copy of the value;
// refusing keeps the text whole for the bad-data rules of the store.
class SaveDataJson {
public:
    static std::string Write(const SaveData& record);
    static std::optional<SaveData> Read(std::string_view text);
};
