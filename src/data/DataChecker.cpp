/*
 * Checks the game's data and collects each fault with its file and line instead of stopping at the
 * first. Run loads the layout and the characters first and keeps them in layout_ and characters_,
 * because later checks look up map counts, items and character rows there. A check that lacks one
 * of these skips the part that needs it, so one broken file does not set off a chain of false
 * faults. The tables go through Load, which pairs every loaded row with its line in the file.
 * RunDataChecks adds the media faults, prints the list and turns it into a result code.
 */
#include "data/DataChecker.h"

#include <algorithm>
#include <array>
#include <climits>
#include <ostream>

#include "data/ActionDiscTable.h"
#include "data/GatyaPool.h"
#include "data/MapTable.h"
#include "data/MasterText.h"
#include "data/MediaChecker.h"
#include "data/SaveData.h"
#include "data/StageGiftTable.h"
#include "data/StoryTable.h"
#include "data/TextTable.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace {

// These counts are also written out in some of the messages below, so a change here must be made
// there as well.
constexpr int kSkillCount = 126;
constexpr int kStagesPerMap = 20;
constexpr int kRarityCount = 5;
constexpr int kBattleItemCount = 4;
// An item's effect time is counted down on its button, in whole seconds of three digits at most.
constexpr int kMaxKoukaTime = 999;
// The infinite mode takes its enemies from the rows after the player characters.
constexpr int kPlayerCharacterRows = 100;
// Story numbers that must each have at least one line in the story table; CheckStories looks for
// them one by one.
const std::array kStoriesPlayed{-1, -10, -11, -12, -13, -20, -21, -22};
// The order is binding: training i in the layout must raise the level named at position i.
const std::array<std::string, 4> kTrainingLevels{"kisoAtkLevel", "kisoAtkPowerLevel", "kisoSpeedPercent",
                                                 "kisoSpeedLevel"};

// Both ends are included. A last below first admits nothing, so with an empty table, where last is
// -1, every row number is refused.
bool InRange(int value, int first, int last) { return value >= first && value <= last; }

// Attribute 7 with limits 0 and 4 reads "Attribute 7 is outside 0..4".
std::string Range(const char* what, int value, int first, int last) {
    return std::string(what) + " " + std::to_string(value) + " is outside " + std::to_string(first) + ".." +
           std::to_string(last);
}

// The header a table file must have, taken from the row type's own column list. Columns without a
// field are left out, such as the characters' characterSprite.
template <class Row>
std::vector<std::string> ColumnNames() {
    std::vector<std::string> names;
    for (const auto& column : Row::Columns()) {
        if (!std::holds_alternative<std::nullptr_t>(column.field)) names.emplace_back(column.name);
    }
    return names;
}

// Keeps development lines off the output while a table loads.
class SilencedLog {
public:
    // Swaps in a sink that drops every line and keeps the old one, which the destructor puts back
    // on every way out of the scope.
    SilencedLog() : previous_(eng::Log::SetSink([](eng::Log::Level, std::string_view) {})) {}
    ~SilencedLog() { eng::Log::SetSink(previous_); }
    // A copy would put the old sink back a second time, possibly over one set in between.
    SilencedLog(const SilencedLog&) = delete;
    SilencedLog& operator=(const SilencedLog&) = delete;

private:
    eng::Log::Sink previous_;
};

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const auto& name : names) text += (text.empty() ? "" : ",") + name;
    return text;
}

}  // namespace

// The layout and the characters come first because the later checks read what these two store. The
// faults are cleared at the start, so a second run does not repeat the first one's.
std::vector<DataChecker::Fault> DataChecker::Run() {
    faults_.clear();
    CheckLayout();
    CheckCharacters();
    CheckMaps();
    CheckStageGifts();
    CheckStories();
    CheckDescriptions();
    CheckTexts();
    CheckGatyaPools();
    CheckBattleItems();
    CheckShopOffers();
    CheckTrainingPrices();
    return faults_;
}

// Tries the known extensions and then the bare name. A resource that is not found still gets a
// path under the root, so that a missing file can be named in the report.
std::string DataChecker::FileOf(const std::string& resource) const {
    const std::string file = resources_.Locate(resource, {".csv", ".txt", ".json", ""});
    return file.empty() ? resources_.Root() + "/" + resource : file;
}

void DataChecker::Report(const std::string& resource, int line, const std::string& message) {
    faults_.push_back({FileOf(resource), line, message});
}

// Reads the lines as the loader does, naming each one it skips for a wrong field count.
DataChecker::TableScan DataChecker::Scan(const std::string& resource, std::string_view text,
                                         const std::vector<std::string>& columns) {
    const MasterText table(text);
    const std::vector<std::string_view>& lines = table.Lines();
    const std::vector<std::string_view> header = MasterText::Split(lines.front());
    // Names, order and number of columns must all match; the four-iterator form of equal also
    // refuses a header that is too short or too long.
    const bool headerRight = std::equal(header.begin(), header.end(), columns.begin(), columns.end());
    if (!headerRight) Report(resource, table.FileLine(0), "the header must be exactly " + Joined(columns));
    TableScan scan;
    for (size_t i = 1; i < lines.size(); ++i) {
        const size_t fields = MasterText::Split(lines[i]).size();
        if (fields == header.size()) {
            scan.rowLines.push_back(table.FileLine(i));
        } else if (fields != 1 && headerRight) {  // against a wrong header every line would be off
            Report(resource, table.FileLine(i),
                   std::to_string(fields) + " fields where the header has " + std::to_string(header.size()) +
                       "; the game skips this line");
        }
    }
    // Faults about the table as a whole, such as a wrong row count, are placed on this line.
    scan.lastLine = table.FileLine(lines.size() - 1);
    return scan;
}

// Fills the table and returns the line numbers of its rows. An empty result means the table is
// missing or was refused; the fault is then already reported and the caller only has to leave.
template <class Table>
std::optional<DataChecker::TableScan> DataChecker::Load(Table& table, const std::string& resource) {
    const std::optional<std::string> text = resources_.Text(resource);
    if (!text) {
        Report(resource, 0, "the table is missing");
        return std::nullopt;
    }
    using Row = typename std::decay_t<decltype(*table.All().front())>;
    // The scan comes before the load, so header and field count faults are listed even when the
    // loader then throws.
    TableScan scan = Scan(resource, *text, ColumnNames<Row>());
    // The skipped lines are reported by the scan; the loader's warnings would only repeat them.
    const SilencedLog silenced;
    try {
        table.LoadText(*text, resource);
    } catch (const MasterLoadError& e) {
        Report(resource, e.line, (e.column.empty() ? "" : "column \"" + e.column + "\": ") + e.message);
        return std::nullopt;
    }
    return scan;
}

// A layout that cannot be read is one fault here, and the checks that depend on it test layout_
// before using it.
void DataChecker::CheckLayout() {
    try {
        layout_ = LayoutData::Load(resources_);
    } catch (const LayoutError& e) {
        Report(e.resource, e.line, e.message);
        return;
    }
    const LayoutData& layout = *layout_;
    // The path names an entry inside the layout file, such as "kisoContents/2", and is turned into
    // its line. It is called only once a fault is found.
    const auto at = [&](const std::string& resource, const std::string& path) {
        return LayoutData::LineOf(resources_, resource, path);
    };
    if (!InRange(layout.GetTotalMapAmount(), 1, SaveData::MAP_AMOUNT)) {
        Report(LayoutData::MAPS, at(LayoutData::MAPS, "mapSetList"),
               "the world map needs 1 to 100 maps, not " + std::to_string(layout.GetTotalMapAmount()));
    }
    if (layout.battleItemList.size() != kBattleItemCount) {
        Report(LayoutData::ITEMS, at(LayoutData::ITEMS, "battleItemList"),
               "there must be exactly 4 battle items, not " + std::to_string(layout.battleItemList.size()));
    }
    if (layout.kisoContents.size() != kTrainingLevels.size()) {
        Report(LayoutData::TRAINING, at(LayoutData::TRAINING, "kisoContents"),
               "there must be exactly 4 trainings, not " + std::to_string(layout.kisoContents.size()));
    }
    // The shorter length is the limit, because a wrong number of trainings was reported above but
    // does not end the check.
    for (size_t i = 0; i < std::min(layout.kisoContents.size(), kTrainingLevels.size()); ++i) {
        if (layout.kisoContents[i].level != kTrainingLevels[i]) {
            Report(LayoutData::TRAINING, at(LayoutData::TRAINING, "kisoContents/" + std::to_string(i)),
                   "training " + std::to_string(i) + " must raise " + kTrainingLevels[i]);
        }
    }
    if (layout.buyGoldList.size() != layout.buyExpmeetList.size()) {
        Report(LayoutData::SHOP, at(LayoutData::SHOP, "buyExpmeetList"),
               "buyGoldList and buyExpmeetList must have the same number of offers");
    }
    if (layout.discList.empty() || layout.discList.size() != layout.discList_en.size()) {
        Report(LayoutData::TIPS, at(LayoutData::TIPS, "discList_en"),
               "discList and discList_en must hold the same number of tips, at least one");
    }
}

// Checks each row on its own and then keeps the table for the checks that refer to characters by
// row number.
void DataChecker::CheckCharacters() {
    CharacterTable table;
    const std::string& resource = CharacterTable::FilePath;
    const std::optional<TableScan> scan = Load(table, resource);
    if (!scan) return;
    const auto& rows = table.All();
    if (rows.size() <= kPlayerCharacterRows) {
        Report(resource, scan->lastLine,
               std::to_string(rows.size()) + " character rows; the infinite mode needs more than 100");
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        CharacterMaster& row = *rows[i];
        const int line = scan->RowLine(i);
        const int position = static_cast<int>(i);
        // Rows after a missing one are all shifted: one fault where the shift starts.
        const int offset = row.SaveNumber - position;
        // With save numbers 0, 1, 3, 4 the offsets are 0, 0, 1, 1: position 2 is reported,
        // position 3 has the same offset as the row before it and stays quiet.
        const bool shiftedAsBefore = i > 0 && offset == rows[i - 1]->SaveNumber - (position - 1);
        if (offset != 0 && !shiftedAsBefore) {
            Report(resource, line,
                   "SaveNumber " + std::to_string(row.SaveNumber) + " must be the row's position " +
                       std::to_string(position));
        }
        if (position >= SaveData::CHARACTER_AMOUNT)
            Report(resource, line, "more rows than the 1000 character save entries");
        if (!InRange(row.ActiveAction, 0, kSkillCount - 1)) {
            Report(resource, line, Range("ActiveAction", row.ActiveAction, 0, kSkillCount - 1));
        }
        if (!InRange(row.Attribute, 0, 4)) Report(resource, line, Range("Attribute", row.Attribute, 0, 4));
        if (!InRange(row.AtkRange, 0, 4)) Report(resource, line, Range("AtkRange", row.AtkRange, 0, 4));
        if (!InRange(row.RareRate, 0, kRarityCount - 1)) {
            Report(resource, line, Range("RareRate", row.RareRate, 0, kRarityCount - 1));
        }
        // DataInit also fills the row's group list, so the rows kept below already carry it. A
        // piece that is no number is reported and the loop goes on with the next row.
        try {
            row.DataInit();
        } catch (const std::invalid_argument& e) {
            Report(resource, line, "GatyaGroup \"" + row.GatyaGroup + "\": " + e.what());
        }
    }
    // Kept even when single rows had faults, so that later checks can still look up row numbers.
    // It is the last step because rows refers to the table until here.
    characters_ = std::move(table);
}

// Each map has a table of its own, named by the path plus the map number. Without a layout the
// number of maps is unknown and none is checked.
void DataChecker::CheckMaps() {
    const int maps = layout_ ? layout_->GetTotalMapAmount() : 0;
    for (int m = 0; m < maps; ++m) {
        MapTable table;
        const std::string resource = MapTable::FilePath + std::to_string(m);
        const std::optional<TableScan> scan = Load(table, resource);
        // One map that fails to load does not keep the others from being checked.
        if (!scan) continue;
        const auto& rows = table.All();
        if (rows.empty()) Report(resource, scan->lastLine, "map " + std::to_string(m) + " has no enemy streams");
        int previousStage = 0;
        for (size_t i = 0; i < rows.size(); ++i) {
            const MapMaster& row = *rows[i];
            const int line = scan->RowLine(i);
            if (characters_ && !InRange(row.CharacterNumber, 0, static_cast<int>(characters_->All().size()) - 1)) {
                Report(resource, line,
                       "CharacterNumber " + std::to_string(row.CharacterNumber) + " names no character row");
            }
            if (!InRange(row.StageNumber, 0, kStagesPerMap - 1)) {
                Report(resource, line, Range("StageNumber", row.StageNumber, 0, kStagesPerMap - 1));
            } else if (row.StageNumber < previousStage) {
                Report(resource, line, "rows must be sorted by StageNumber");
            }
            // Keeps the highest stage so far, not the last one. For stages 0, 5, 2, 3 both the 2
            // and the 3 are reported; compared with the row before it, the 3 would pass.
            previousStage = std::max(previousStage, row.StageNumber);
        }
    }
}

void DataChecker::CheckStageGifts() {
    StageGiftTable table;
    const std::string& resource = StageGiftTable::FilePath;
    const std::optional<TableScan> scan = Load(table, resource);
    if (!scan) return;
    const auto& rows = table.All();
    // The table holds the rewards of all maps together, so 3 maps need 60 rows.
    if (layout_ && static_cast<int>(rows.size()) != kStagesPerMap * layout_->GetTotalMapAmount()) {
        Report(resource, scan->lastLine,
               std::to_string(rows.size()) + " rows; " + std::to_string(layout_->GetTotalMapAmount()) +
                   " maps need 20 each");
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        const StageGiftMaster& row = *rows[i];
        const int line = scan->RowLine(i);
        // The kind decides what RewardNumber refers to: a character row for 2, a battle item for
        // 3. For 0 and 1 the number is not checked here.
        if (!InRange(row.RewardSyurui, 0, 3)) {
            Report(resource, line, Range("RewardSyurui", row.RewardSyurui, 0, 3));
        } else if (row.RewardSyurui == 2 && characters_ &&
                   !InRange(row.RewardNumber, 0, static_cast<int>(characters_->All().size()) - 1)) {
            Report(resource, line, "RewardNumber " + std::to_string(row.RewardNumber) + " names no character row");
        } else if (row.RewardSyurui == 3 && layout_ &&
                   !InRange(row.RewardNumber, 0, static_cast<int>(layout_->battleItemList.size()) - 1)) {
            Report(resource, line, "RewardNumber " + std::to_string(row.RewardNumber) + " names no battle item");
        }
    }
}

void DataChecker::CheckStories() {
    StoryTable table;
    const std::string& resource = StoryTable::FilePath;
    const std::optional<TableScan> scan = Load(table, resource);
    if (!scan) return;
    for (int story : kStoriesPlayed) {
        const auto& rows = table.All();
        if (std::none_of(rows.begin(), rows.end(), [&](const auto& row) { return row->StoryNumber == story; })) {
            Report(resource, 0, "story " + std::to_string(story) + ", which the game plays, has no lines");
        }
    }
    // The talk names its speaker from the right-hand picture, so that picture must be a character's.
    for (size_t i = 0; characters_ && i < table.All().size(); ++i) {
        const std::string& picture = table.All()[i]->MyImage0;
        const auto& cast = characters_->All();
        // The prefix is the one GetCharacterSprite puts before ImagePass, so both sides are
        // compared as full resource paths. "none" is accepted without a character.
        const bool named = picture == "none" || std::any_of(cast.begin(), cast.end(), [&](const auto& row) {
                               return "CharacterImage/" + row->ImagePass == picture;
                           });
        if (!named) Report(resource, scan->RowLine(i), "MyImage0 " + picture + " is no character's picture");
    }
}

void DataChecker::CheckDescriptions() {
    ActionDiscTable table;
    const std::string& resource = ActionDiscTable::FilePath;
    const std::optional<TableScan> scan = Load(table, resource);
    if (!scan) return;
    const auto& rows = table.All();
    if (rows.size() != kSkillCount) {
        Report(resource, scan->lastLine,
               std::to_string(rows.size()) + " descriptions; each of the 126 skills needs one");
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        // Every row out of place is reported, unlike in the character table. If only description 5
        // is missing, positions 5 to 124 give 120 faults besides the wrong count.
        if (rows[i]->ActionNumber != static_cast<int>(i)) {
            Report(resource, scan->RowLine(i),
                   "ActionNumber " + std::to_string(rows[i]->ActionNumber) + " must be the row's position " +
                       std::to_string(i));
        }
    }
}

// Loading is the whole check: Load reports the faults itself, so its result is not needed.
void DataChecker::CheckTexts() {
    TextTable table;
    Load(table, TextTable::FilePath);
}

// Needs both the layout's groups and the character rows, since a group is judged by the characters
// it would draw from.
void DataChecker::CheckGatyaPools() {
    if (!layout_ || !characters_) return;
    for (size_t g = 0; g < layout_->gatyaGroupList.size(); ++g) {
        const GatyaGroupSet& group = layout_->gatyaGroupList[g];
        const std::string path = "gatyaGroupList/" + std::to_string(g);
        // The field is added to the group's path, as in "gatyaGroupList/2/groupNumber"; an empty
        // field points at the group itself.
        const auto report = [&](const std::string& field, const std::string& message) {
            Report(LayoutData::GATYA, LayoutData::LineOf(resources_, LayoutData::GATYA, path + field), message);
        };
        if (group.groupNumber < 0) {
            report("/groupNumber", "groupNumber " + std::to_string(group.groupNumber) + " must not be negative");
        }
        // Any other currency would draw one-star characters for nothing.
        if (!InRange(group.currencyNumber, 0, 1)) {
            report("/currencyNumber", Range("currencyNumber", group.currencyNumber, 0, 1) + " (gold, crystals)");
        }
        const GatyaPool::Lists pool = GatyaPool::Build(characters_->All(), group.groupNumber);
        // GatyaPool decides whether the group can be used with these lists, and its reason becomes
        // the message.
        if (const std::optional<std::string> refusal = GatyaPool::Refusal(group, pool)) report("", *refusal);
    }
}

// The item box shows an item's names and descriptions as they are; the pictures are the art
// check's.
void DataChecker::CheckBattleItems() {
    // The number of items is checked in CheckLayout; here every item present is examined, even
    // when there are too many or too few.
    if (!layout_) return;
    const auto& items = layout_->battleItemList;
    for (size_t i = 0; i < items.size(); ++i) {
        const BattleItem& item = items[i];
        const std::string at = "battleItemList/" + std::to_string(i) + "/";
        const std::string name = "item " + std::to_string(i) + ": ";
        const auto report = [&](const std::string& key, const std::string& message) {
            Report(LayoutData::ITEMS, LayoutData::LineOf(resources_, LayoutData::ITEMS, at + key), name + message);
        };
        // Zero is refused as well, so each item must last at least one second.
        if (!InRange(item.koukaTime, 1, kMaxKoukaTime)) {
            report("koukaTime", Range("koukaTime", item.koukaTime, 1, kMaxKoukaTime));
        }
        // Each key serves both as the path to the line and as the name in the message, so it must
        // match the key in the layout file.
        const std::pair<const char*, const std::string*> texts[] = {
            {"itemName", &item.itemName},
            {"itemName_en", &item.itemName_en},
            {"disc", &item.disc},
            {"disc_en", &item.disc_en},
        };
        for (const auto& [key, text] : texts) {
            if (text->empty()) report(key, std::string(key) + " is empty");
        }
    }
}

// Lists the data faults first and the media faults after them, one per line as file, line and
// message. Returns 0 when there are none and 1 otherwise.
int RunDataChecks(const eng::Resources& resources, std::ostream& out) {
    std::vector<DataChecker::Fault> faults = DataChecker(resources).Run();
    for (auto& fault : MediaChecker(resources).Run()) faults.push_back(std::move(fault));
    for (const auto& fault : faults) {
        out << fault.file;
        if (fault.line > 0) out << ':' << fault.line;
        out << ": " << fault.message << '\n';
    }
    if (faults.empty()) {
        out << "check-data: the tables, layout data, pictures and clips are sound\n";
        return 0;
    }
    out << "check-data: " << faults.size() << (faults.size() == 1 ? " fault\n" : " faults\n");
    return 1;
}

// Checks both offer lists with one routine. Their equal length is checked in CheckLayout, so here
// each list is judged by itself.
void DataChecker::CheckShopOffers() {
    if (!layout_) return;
    constexpr int kMaxOffers = LayoutData::MAX_SHOP_OFFERS;
    // The experience offers give value × (rank / 2 + 30), which must fit an int at the top rank.
    constexpr int kMaxExpmeetValue = INT_MAX / (SaveData::MAX_RANK / 2 + 30);
    // The row name is at once the path in the shop file and the start of the message. An empty
    // list gives one fault for its count, and the loop then has nothing to visit.
    const auto check = [&](const char* row, const std::vector<CrystalShopSet>& offers, bool isGold) {
        const int count = static_cast<int>(offers.size());
        if (!InRange(count, 1, kMaxOffers)) {
            Report(LayoutData::SHOP, LayoutData::LineOf(resources_, LayoutData::SHOP, row),
                   std::string(row) + " needs 1 to " + std::to_string(kMaxOffers) + " offers, not " +
                       std::to_string(count));
        }
        for (int i = 0; i < count; ++i) {
            const std::string at = std::string(row) + "/" + std::to_string(i);
            const auto line = [&](const char* key) {
                return LayoutData::LineOf(resources_, LayoutData::SHOP, at + "/" + key);
            };
            // Gold prices have only the lower limit of 1 in effect, since no int exceeds INT_MAX;
            // the tighter limit is for the product with the rank.
            const int maxValue = isGold ? INT_MAX : kMaxExpmeetValue;
            if (!InRange(offers[i].value, 1, maxValue))
                Report(LayoutData::SHOP, line("value"), at + ": " + Range("value", offers[i].value, 1, maxValue));
            // The experience amounts are priced by rank when the shop opens; their stored 0 is a placeholder.
            const int minAmount = isGold ? 1 : 0;
            if (offers[i].amount < minAmount) {
                Report(LayoutData::SHOP, line("amount"),
                       at + ": amount " + std::to_string(offers[i].amount) + " must be at least " +
                           std::to_string(minAmount));
            }
        }
    };
    check("buyGoldList", layout_->buyGoldList, true);
    check("buyExpmeetList", layout_->buyExpmeetList, false);
}

// Checks the two numbers of each training's price separately, so one entry can give two faults.
void DataChecker::CheckTrainingPrices() {
    if (!layout_) return;
    for (size_t i = 0; i < layout_->kisoContents.size(); ++i) {
        const KisoContentSet& training = layout_->kisoContents[i];
        const std::string at = "kisoContents/" + std::to_string(i);
        const auto line = [&](const char* key) {
            return LayoutData::LineOf(resources_, LayoutData::TRAINING, at + "/" + key);
        };
        if (training.defaultValue < 1) {
            Report(LayoutData::TRAINING, line("defaultValue"),
                   at + ": defaultValue " + std::to_string(training.defaultValue) + " must be at least 1");
        }
        // An upRate of 0 is accepted; only values below it are reported.
        if (training.upRate < 0) {
            Report(LayoutData::TRAINING, line("upRate"),
                   at + ": upRate " + std::to_string(training.upRate) + " must not be negative");
        }
    }
}
