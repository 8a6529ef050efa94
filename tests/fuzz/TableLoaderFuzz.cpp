// Any text through the table loader: it loads, warns or throws MasterLoadError, nothing else.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/ActionDiscTable.h"
#include "data/CharacterTable.h"
#include "data/MapTable.h"
#include "data/StageGiftTable.h"
#include "data/StoryTable.h"
#include "data/TextTable.h"
#include "engine/Log.h"

namespace {

// Only MasterLoadError is swallowed; another exception escapes and ends the fuzz run as a finding.
// The table is returned even after a refused text, so the caller's checks run on whatever it then
// holds.
template <class Table>
Table Load(std::string_view text) {
    Table table;
    try {
        table.LoadText(text, "Table/fuzz");
    } catch (const MasterLoadError&) {
    }
    return table;
}

}  // namespace

// The first byte picks the row type, the rest is the table text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (eng::Log::SetSink([](eng::Log::Level, std::string_view) {}), true);
    (void)quiet;
    if (size == 0) return 0;
    // A lone first byte is a valid input too: it loads an empty text.
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    // A seed starting with '0', byte 48, picks the character table, since 48 % 6 is 0.
    switch (data[0] % 6) {
        case 0: {
            const CharacterTable table = Load<CharacterTable>(text);
            for (const auto& row : table.All()) {
                // DataInit may refuse a row with invalid_argument. The copy below is made even
                // then.
                try {
                    row->DataInit();
                } catch (const std::invalid_argument&) {
                }
                row->CopyCSVData();
            }
            break;
        }
        case 1: {
            const MapTable table = Load<MapTable>(text);
            // The total is asked only of a table with rows.
            if (!table.All().empty()) table.GetTotalStageLength();
            break;
        }
        case 2:
            Load<StageGiftTable>(text);
            break;
        case 3:
            Load<StoryTable>(text);
            break;
        case 4:
            Load<ActionDiscTable>(text);
            break;
        default:
            Load<TextTable>(text);
            break;
    }
    return 0;
}
