#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/SaveData.h"

// The save record as a file the player keeps or carries to another machine. One line of
// JSON: {"game":"fuwarin-defense","format":1,"checksum":"crc32:XXXXXXXX","record":{...}},
// where the record is the stored text itself and the checksum is that text's CRC-32. A file
// that is damaged, from a newer version or not a save is refused as a whole.
class SaveFile {
public:
    static constexpr int kFormat = 1;
    static constexpr const char* kGame = "fuwarin-defense";

    enum class Problem { None, Unreadable, NotASave, NewerVersion, Damaged };

    // What a file holds, read in full or refused with the reason.
    struct Reading {
        Problem problem = Problem::None;
        std::optional<SaveData> record;
        // The record's stored text, exactly what the store will hold after an import.
        std::string recordText;
    };

    // What the player sees of a record before it replaces theirs.
    struct Summary {
        std::string name;
        int rank = 0;
        int charactersOwned = 0;
    };

    static std::string Write(const SaveData& record);
    static Reading Read(std::string_view fileText);

    // Writes the file whole or not at all (an existing file is kept when writing fails);
    // false with a reason in error.
    static bool Export(const SaveData& record, const std::string& path, std::string& error);
    static Reading Load(const std::string& path);

    static Summary Summarize(const SaveData& record);
    // The reason in English, for the command line.
    static const char* Describe(Problem problem);
    // "fuwarin-save.json" in the folder given.
    static std::string DefaultPath(const std::string& folder);
};
