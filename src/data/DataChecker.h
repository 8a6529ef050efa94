#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "data/CharacterTable.h"
#include "data/LayoutData.h"

namespace eng {
class Resources;
}

// Checks the shipped tables and layout data against every rule the game relies on, and
// reports each fault with the file and line it is in.
class DataChecker {
public:
    struct Fault {
        std::string file;
        int line;  // 0: the file as a whole
        std::string message;
    };

    explicit DataChecker(const eng::Resources& resources) : resources_(resources) {}

    std::vector<Fault> Run();

private:
    // Where a table's rows are: the file line of each row the loader keeps.
    struct TableScan {
        std::vector<int> rowLines;
        int lastLine = 1;
        int RowLine(size_t row) const { return row < rowLines.size() ? rowLines[row] : lastLine; }
    };

    std::string FileOf(const std::string& resource) const;
    void Report(const std::string& resource, int line, const std::string& message);
    template <class Table>
    std::optional<TableScan> Load(Table& table, const std::string& resource);
    TableScan Scan(const std::string& resource, std::string_view text, const std::vector<std::string>& columns);

    void CheckLayout();
    void CheckCharacters();
    void CheckMaps();
    void CheckStageGifts();
    void CheckStories();
    void CheckDescriptions();
    void CheckTexts();
    void CheckGatyaPools();
    void CheckBattleItems();
    void CheckShopOffers();
    void CheckTrainingPrices();

    const eng::Resources& resources_;
    std::vector<Fault> faults_;
    std::optional<LayoutData> layout_;
    std::optional<CharacterTable> characters_;
};

// Runs every check and prints each fault as "file:line: message". Returns 0 when the data is
// sound, 1 otherwise.
int RunDataChecks(const eng::Resources& resources, std::ostream& out);
