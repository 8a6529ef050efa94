/*
 * Copies the shipped tables and layout files to a scratch folder, damages chosen lines there, and
 * checks that DataChecker reports the damage at the right file and line with the right message. A
 * test edits files through EditLine or WriteFile, then calls Run, then searches the result with
 * Has; Show prints the whole list when an expectation fails. Edits have to come before Run, which
 * reads the folder at once. Lines are addressed by number, so the tests depend on the line layout
 * of the shipped files and need new numbers when that layout moves.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "data/DataChecker.h"
#include "engine/Resources.h"
#include "engine/ScratchDir.h"

namespace {

namespace fs = std::filesystem;

// One fault a line as file:line: message. The expectations append this text, so a failure shows
// what the checker did report and not just what was absent.
std::string Show(const std::vector<DataChecker::Fault>& faults) {
    std::string text;
    for (const auto& f : faults) text += f.file + ":" + std::to_string(f.line) + ": " + f.message + "\n";
    return text;
}

// A copy of the shipped tables and layout data with a few lines changed.
class DataCheckerTest : public testing::Test {
protected:
    // Runs before each test on a new fixture object, so the damage done by one test never reaches
    // the next. The recursive option takes subfolders along.
    void SetUp() override {
        for (const char* folder : {"Table", "Layout"}) {
            fs::copy(fs::path(FUWARIN_ASSETS_DIR) / folder, dir_.Path() / folder, fs::copy_options::recursive);
        }
    }
    // Resource names carry no extension: tables use the default .csv, while layout files must pass
    // ".json" explicitly.
    std::string File(const std::string& resource, const char* extension = ".csv") {
        return dir_.File(resource + extension);
    }
    // Replaces line n (1-based) of a file, or removes it when text is nullopt.
    void EditLine(const std::string& file, int n, std::optional<std::string> text) {
        // The whole text is in memory before WriteFile puts the new version in the same place.
        std::istringstream in(ReadFile(file));
        std::string out;
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            // Counts the lines of the input, not of the output. An n past the end matches nothing
            // and raises no error; the file is then written back with its lines unchanged.
            if (++number == n) {
                // Nothing is appended for this line, so the lines after it move up by one in the
                // file, and later EditLine calls must use the new numbers.
                if (!text) continue;
                line = *text;
            }
            // getline strips the newline, so it is put back here; the last line ends with one
            // afterwards even if it had none before.
            out += line + "\n";
        }
        WriteFile(file, out);
    }
    // Builds a new Resources for each call, so a test may rewrite a file and run again, as the
    // gacha test does.
    std::vector<DataChecker::Fault> Run() {
        const eng::Resources resources(dir_.Path().string());
        return DataChecker(resources).Run();
    }
    // The file is compared by its ending, the line exactly and the message by any part of it. An
    // empty part therefore matches every message on that line, which lets a test assert that a
    // line has no fault at all.
    bool Has(const std::vector<DataChecker::Fault>& faults, const std::string& fileEnd, int line,
             const std::string& part) {
        for (const auto& f : faults) {
            if (f.file.ends_with(fileEnd) && f.line == line && f.message.find(part) != std::string::npos) return true;
        }
        return false;
    }

    ScratchDir dir_;
};

// Reads the assets folder itself, not the scratch copy. A failure here means the data is at fault,
// and the report collected in out says where.
TEST_F(DataCheckerTest, TheShippedDataIsSound) {
    std::ostringstream out;
    EXPECT_EQ(RunDataChecks(eng::Resources(FUWARIN_ASSETS_DIR), out), 0) << out.str();
}

TEST_F(DataCheckerTest, EachBrokenRuleIsReportedWithItsFileAndLine) {
    const std::string characters = File("Table/kalvento - character_table");
    // Row 3 (line 5): wrong save number, skill, attribute, range, rarity and gacha groups.
    EditLine(characters, 5, "7,0,3,5,1_x,chara_003,a,a,126,8,12,0.6,-1,100,40,0,10,1.2,5");
    EditLine(characters, 50, "48,0,48,0,1");  // row 48 is skipped, so 49 moves to its place
    // The third field is CharacterNumber; 999 lies past the end of the character table.
    EditLine(File("Table/kalvento - map_table2"), 3, "2,0,999,0,94,4,0,9.5");
    EditLine(File("Table/kalvento - stagegift_table"), 2, "0,0,none,3,4");
    EditLine(File("Table/kalvento - stagegift_table"), 3, "0,1,none,2,150");
    // The header and 8 x 20 = 160 rows fill 161 lines. Dropping the last leaves 159 rows, and the
    // fault is expected on the new last line, 160.
    EditLine(File("Table/kalvento - stagegift_table"), 161, std::nullopt);
    EditLine(File("Table/kalvento - actiondisc_table"), 1, "ActionNumber,Disc,Disc_en,Note");
    // The amounts are acceptable here; only the level name differs from the one the first training
    // entry must have.
    EditLine(File("Layout/training", ".json"), 3, R"(    { "level": "kisoAtk", "defaultValue": 300, "upRate": 100 },)");
    const auto faults = Run();
    const std::string shown = Show(faults);

    EXPECT_TRUE(Has(faults, "character_table.csv", 5, "SaveNumber 7 must be the row's position 3")) << shown;
    EXPECT_TRUE(Has(faults, "character_table.csv", 5, "ActiveAction 126 is outside 0..125")) << shown;
    EXPECT_TRUE(Has(faults, "character_table.csv", 5, "Attribute 5 is outside 0..4")) << shown;
    EXPECT_TRUE(Has(faults, "character_table.csv", 5, "AtkRange -1 is outside 0..4")) << shown;
    EXPECT_TRUE(Has(faults, "character_table.csv", 5, "RareRate 5 is outside 0..4")) << shown;
    EXPECT_TRUE(Has(faults, "character_table.csv", 5, "GatyaGroup \"1_x\"")) << shown;
    EXPECT_TRUE(Has(faults, "character_table.csv", 50, "5 fields where the header has 19")) << shown;
    EXPECT_TRUE(Has(faults, "character_table.csv", 51, "SaveNumber 49 must be the row's position 48")) << shown;
    EXPECT_TRUE(Has(faults, "map_table2.csv", 3, "CharacterNumber 999 names no character row")) << shown;
    EXPECT_TRUE(Has(faults, "stagegift_table.csv", 2, "RewardNumber 4 names no battle item")) << shown;
    EXPECT_TRUE(Has(faults, "stagegift_table.csv", 3, "RewardNumber 150 names no character row")) << shown;
    EXPECT_TRUE(Has(faults, "stagegift_table.csv", 160, "159 rows; 8 maps need 20 each")) << shown;
    EXPECT_TRUE(Has(faults, "actiondisc_table.csv", 1, "the header must be exactly ActionNumber,Disc,Disc_en"))
        << shown;
    EXPECT_TRUE(Has(faults, "actiondisc_table.csv", 1, "column \"Note\": no such field")) << shown;
    EXPECT_TRUE(Has(faults, "training.json", 3, "training 0 must raise kisoAtkLevel")) << shown;
    // The shift is one fault, not one per row, and a wrong header is not one per line.
    EXPECT_FALSE(Has(faults, "character_table.csv", 6, "SaveNumber")) << shown;
    EXPECT_FALSE(Has(faults, "character_table.csv", 52, "SaveNumber")) << shown;
    // The rows still have three fields under a header of four, yet they must not add a fault each.
    EXPECT_FALSE(Has(faults, "actiondisc_table.csv", 2, "fields")) << shown;
}

TEST_F(DataCheckerTest, BattleItemsNeedATimeOfOneToThreeDigitsAndEveryText) {
    const std::string items = File("Layout/items", ".json");
    EditLine(items, 4, R"(      "koukaTime": 0,)");
    EditLine(items, 7, R"(    { "itemSprite": "Item/item1", "itemName": "マナのしずく", "itemName_en": "",)");
    EditLine(items, 8, R"(      "koukaTime": 1000,)");
    EditLine(items, 12, R"(      "koukaTime": 999,)");
    const auto faults = Run();
    const std::string shown = Show(faults);

    EXPECT_TRUE(Has(faults, "items.json", 4, "item 0: koukaTime 0 is outside 1..999")) << shown;
    EXPECT_TRUE(Has(faults, "items.json", 7, "item 1: itemName_en is empty")) << shown;
    EXPECT_TRUE(Has(faults, "items.json", 8, "item 1: koukaTime 1000 is outside 1..999")) << shown;
    EXPECT_EQ(faults.size(), 3u) << shown;  // 999 is still a time the button shows
}

TEST_F(DataCheckerTest, StoriesPoolsAndRowCountsTheGameNeeds) {
    // Story -22 and every rarity-4 member of pool 3 go; only 100 characters remain.
    const std::string story = File("Table/kalvento - story_table");
    std::string kept;
    std::istringstream in(ReadFile(story));
    for (std::string line; std::getline(in, line);) {
        // The comma keeps the match to the whole number, so a story such as -220 would stay.
        if (!line.starts_with("-22,")) kept += line + "\n";
    }
    // Must be on disk before the next edit, because EditLine reads the file again and counts lines
    // in the filtered text.
    WriteFile(story, kept);
    // The talk names its speaker from this picture, which must then be a character's.
    EditLine(story, 4, "-1,2,none,none,Background/map0,あっ。,Oh!");
    const std::string characters = File("Table/kalvento - character_table");
    std::string rows;
    std::istringstream table(ReadFile(characters));
    int number = 0;
    // Lets through the header and 100 rows, one short of the more than 100 that the infinite mode
    // needs.
    for (std::string line; std::getline(table, line) && ++number <= 101;) {
        // Relies on the rarity being the last field of the row.
        if (line.ends_with(",4")) {  // rarity 4 leaves every pool but 1 and 2
            std::vector<std::string> fields;
            std::istringstream split(line);
            for (std::string field; std::getline(split, field, ',');) fields.push_back(field);
            // The fifth field holds the gacha groups, joined by underscores.
            fields[4] = "1_2";
            line.clear();
            // A comma goes before each field once line has text. This works because the first
            // field, the save number, is not empty; an empty one would lose its comma.
            for (const auto& field : fields) line += (line.empty() ? "" : ",") + field;
        }
        rows += line + "\n";
    }
    WriteFile(characters, rows);
    const auto faults = Run();
    const std::string shown = Show(faults);

    EXPECT_TRUE(Has(faults, "story_table.csv", 0, "story -22, which the game plays, has no lines")) << shown;
    EXPECT_TRUE(Has(faults, "story_table.csv", 4, "MyImage0 Background/map0 is no character's picture")) << shown;
    EXPECT_TRUE(Has(faults, "character_table.csv", 101, "100 character rows; the infinite mode needs more than 100"))
        << shown;
    // A consequence of the cut: this map row names a character that stood beyond the first 100.
    EXPECT_TRUE(Has(faults, "map_table0.csv", 2, "names no character row")) << shown;
    // Has needs an exact line. Here it is enough that the fault points past the first line of
    // gacha.json, so the list is searched by hand.
    bool poolFault = false;
    for (const auto& f : faults) {
        poolFault |= f.file.ends_with("gacha.json") &&
                     f.message.find("no character of rarity 4") != std::string::npos && f.line > 1;
    }
    EXPECT_TRUE(poolFault) << shown;
}

TEST_F(DataCheckerTest, ShopOffersAndTrainingPricesOutOfRange) {
    const std::string shop = File("Layout/shop", ".json");
    EditLine(shop, 3, R"(    { "value": 0, "amount": 300 },)");
    EditLine(shop, 4, R"(    { "value": 50, "amount": -1600 },)");
    // Only the value is at fault. An amount of 0 is accepted in buyExpmeetList, while buyGoldList
    // asks for at least 1; the count of five at the end confirms it.
    EditLine(shop, 10, R"(    { "value": 2000000, "amount": 0 },)");
    const std::string training = File("Layout/training", ".json");
    EditLine(training, 4, R"(    { "level": "kisoAtkPowerLevel", "defaultValue": -200, "upRate": 80 },)");
    EditLine(training, 5, R"(    { "level": "kisoSpeedPercent", "defaultValue": 400, "upRate": -1 },)");
    const auto faults = Run();
    const std::string shown = Show(faults);

    // The upper limit is left out of the expected text, so the test does not depend on it.
    EXPECT_TRUE(Has(faults, "shop.json", 3, "buyGoldList/0: value 0 is outside 1..")) << shown;
    EXPECT_TRUE(Has(faults, "shop.json", 4, "buyGoldList/1: amount -1600 must be at least 1")) << shown;
    // Priced by rank, an experience offer this dear would overflow at the top rank.
    EXPECT_TRUE(Has(faults, "shop.json", 10, "buyExpmeetList/1: value 2000000 is outside 1..429")) << shown;
    EXPECT_TRUE(Has(faults, "training.json", 4, "kisoContents/1: defaultValue -200 must be at least 1")) << shown;
    EXPECT_TRUE(Has(faults, "training.json", 5, "kisoContents/2: upRate -1 must not be negative")) << shown;
    EXPECT_EQ(faults.size(), 5u) << shown;
}

// With 0 and 5 offers the lists break the size rule on both sides and also differ from each other.
// All three faults must appear, each on the line of the list's key.
TEST_F(DataCheckerTest, ShopRowsNeedOneToFourOffersOfEqualCount) {
    WriteFile(File("Layout/shop", ".json"), R"({
  "buyGoldList": [],
  "buyExpmeetList": [
    { "value": 1, "amount": 0 }, { "value": 2, "amount": 0 }, { "value": 3, "amount": 0 },
    { "value": 4, "amount": 0 }, { "value": 5, "amount": 0 }
  ]
}
)");
    const auto faults = Run();
    const std::string shown = Show(faults);
    EXPECT_TRUE(Has(faults, "shop.json", 2, "buyGoldList needs 1 to 4 offers, not 0")) << shown;
    EXPECT_TRUE(Has(faults, "shop.json", 3, "buyExpmeetList needs 1 to 4 offers, not 5")) << shown;
    EXPECT_TRUE(Has(faults, "shop.json", 3, "the same number of offers")) << shown;
}

TEST_F(DataCheckerTest, GachaGroupsThatCannotDrawAreReportedWhereTheyStand) {
    // One group a line, after the two opening lines.
    const auto group = [](const std::string& fields) {
        // Returns a single line without a newline, so the group at index i stands on line i + 3 of
        // the file.
        return "{ \"groupName\": \"g\", \"groupName_en\": \"g\", \"groupSprite\": \"Gatya/group1\", " + fields + " }";
    };
    // The first group is sound and serves as the control; each of the others breaks one rule.
    const std::string groups[] = {
        group(R"("groupNumber": 1, "currencyNumber": 0, "value": 100, "gatyaAmount": 1)"),
        group(R"("groupNumber": 1, "currencyNumber": 0, "value": -5, "gatyaAmount": 1)"),
        group(R"("groupNumber": 1, "currencyNumber": 1, "value": 50, "gatyaAmount": 11)"),
        group(R"("groupNumber": 1, "currencyNumber": 2, "value": 50, "gatyaAmount": 1)"),
        group(R"("groupNumber": -3, "currencyNumber": 0, "value": 50, "gatyaAmount": 1)"),
        group(R"("groupNumber": 77, "currencyNumber": 1, "value": 50, "gatyaAmount": 1)"),
    };
    std::string text = "{\n  \"gatyaGroupList\": [\n";
    // No comma after the last group, since JSON allows none there and the file would fail to parse
    // before any group was checked.
    for (size_t i = 0; i < std::size(groups); ++i) text += groups[i] + (i + 1 < std::size(groups) ? ",\n" : "\n");
    WriteFile(File("Layout/gacha", ".json"), text + "  ]\n}\n");
    const auto faults = Run();
    const std::string shown = Show(faults);

    EXPECT_FALSE(Has(faults, "gacha.json", 3, "")) << shown;
    EXPECT_TRUE(Has(faults, "gacha.json", 4, "negative price -5")) << shown;
    EXPECT_TRUE(Has(faults, "gacha.json", 5, "draws 11 per press")) << shown;
    EXPECT_TRUE(Has(faults, "gacha.json", 6, "currencyNumber 2 is outside 0..1")) << shown;
    EXPECT_TRUE(Has(faults, "gacha.json", 7, "groupNumber -3 must not be negative")) << shown;
    // Group 77 is used by no character of rarity 0, the first rarity a draw would miss.
    EXPECT_TRUE(Has(faults, "gacha.json", 8, "no character of rarity 0")) << shown;

    // A group without its price stops the layout data, and says where.
    WriteFile(File("Layout/gacha", ".json"), "{\n  \"gatyaGroupList\": [\n" +
                                                 group(R"("groupNumber": 1, "currencyNumber": 0, "gatyaAmount": 1)") +
                                                 "\n  ]\n}\n");
    const auto missing = Run();
    EXPECT_TRUE(Has(missing, "gacha.json", 3, "value")) << Show(missing);
}

}  // namespace
