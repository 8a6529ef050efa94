// Any text through the save record's reader: refused, or read into a record whose own text
// reads back to the same record.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "data/SaveData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::optional<SaveData> record =
        SaveData::FromJson(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!record) return 0;
    const std::string text = record->ToJson();
    const std::optional<SaveData> again = SaveData::FromJson(text);
    if (!again || again->ToJson() != text) {
        std::fprintf(stderr, "the record's own text does not read back: %s\n", text.c_str());
        std::abort();
    }
    record->GetAllSaveData();
    record->CalcMaxMana();
    record->GetClearMapNumber(8);
    return 0;
}
