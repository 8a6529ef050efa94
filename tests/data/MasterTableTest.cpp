/*
 * Loads small CSV texts into the master tables and checks how headers, blanks, numbers and bad
 * lines are treated. A line with the wrong number of fields is skipped, whereas an unreadable
 * value or a bad header throws MasterLoadError with resource, line and column. LoadText is given
 * the made-up name "Table/test", which the errors repeat; the last test reads a real file from a
 * scratch folder. A LogCapture has to exist before the load whose warnings it should collect.
 */
#include <gtest/gtest.h>

#include "data/CharacterTable.h"
#include "data/LogCapture.h"
#include "data/MapTable.h"
#include "data/StoryTable.h"
#include "engine/Resources.h"
#include "engine/ScratchDir.h"

namespace {

const std::string kMapHeader = "MapNumber,StageNumber,CharacterNumber,Boss,Level,Amount,StartTime,Interval";

// Turns each row into one string, so that tables compare by content; the rows are held by pointer,
// and comparing those would compare addresses.
std::vector<std::string> Describe(const MapTable& table) {
    std::vector<std::string> rows;
    for (const auto& row : table.All()) {
        rows.push_back(std::to_string(row->MapNumber) + "/" + std::to_string(row->StageNumber) + "/" +
                       std::to_string(row->CharacterNumber) + "/" + std::to_string(row->Boss) + "/" +
                       std::to_string(row->Level) + "/" + std::to_string(row->Amount) + "/" +
                       std::to_string(row->StartTime) + "/" + std::to_string(row->Interval));
    }
    return rows;
}

MapTable LoadMap(const std::string& text) {
    MapTable table;
    table.LoadText(text, "Table/test");
    return table;
}

TEST(MasterTableTest, LineEndsAndSurroundingBlanksDoNotChangeTheRows) {
    const std::string rows = "0,1,100,0,5,3,0.5,2\n0,2,101,1,7,1,10,2.25";
    const std::vector<std::string> expected = Describe(LoadMap(kMapHeader + "\n" + rows));
    // Without this, variants that all loaded nothing would count as equal.
    ASSERT_EQ(expected.size(), 2u);
    const std::string variants[] = {
        kMapHeader + "\n" + rows + "\n",
        kMapHeader + "\n" + rows + "\n\n\n   \t",
        "\n\n  " + kMapHeader + "\n" + rows,
        kMapHeader + "\r\n" + "0,1,100,0,5,3,0.5,2\r\n0,2,101,1,7,1,10,2.25\r\n",
        kMapHeader + "\n" + "0,1,100,0,5,3,0.5,2\n\n0,2,101,1,7,1,10,2.25",  // blank line between rows
    };
    for (const auto& text : variants) {
        // Blank lines must be passed over without the warning that a line with too few fields
        // gets.
        LogCapture log;
        EXPECT_EQ(Describe(LoadMap(text)), expected) << text;
        EXPECT_TRUE(log.lines.empty()) << text;
    }
}

TEST(MasterTableTest, FieldsKeepTheirBlanksButLoseCarriageReturns) {
    StoryTable table;
    // The number fields accept the blanks and tabs around them, while the text fields keep theirs.
    // The carriage return inside Talk is removed and does not end the line.
    table.LoadText(
        "StoryNumber,TalkNumber,EnemyImage0,EnemyImage1,MyImage0,Talk,Talk_en\n"
        " -1 ,\t2\t, a ,,none,に\rほん, two words \n",
        "Table/test");
    ASSERT_EQ(table.All().size(), 1u);
    const StoryMaster& row = *table.All()[0];
    EXPECT_EQ(row.StoryNumber, -1);
    EXPECT_EQ(row.TalkNumber, 2);
    EXPECT_EQ(row.EnemyImage0, " a ");
    EXPECT_EQ(row.EnemyImage1, "");
    EXPECT_EQ(row.Talk, "にほん");
    EXPECT_EQ(row.Talk_en, " two words");  // the blank at the very end of the text is trimmed with it
}

TEST(MasterTableTest, NumbersTakeSignsAndBlanks) {
    // Covers a leading plus and an exponent. 1.5 and -20 have exact float forms, so plain equality
    // is enough below.
    const MapTable table = LoadMap(kMapHeader + "\n+4, -3 ,7,0,0,0, +1.5 ,-2e1 ");
    ASSERT_EQ(table.All().size(), 1u);
    EXPECT_EQ(table.All()[0]->MapNumber, 4);
    EXPECT_EQ(table.All()[0]->StageNumber, -3);
    EXPECT_EQ(table.All()[0]->StartTime, 1.5f);
    EXPECT_EQ(table.All()[0]->Interval, -20.0f);
}

TEST(MasterTableTest, LinesWithTheWrongFieldCountAreSkippedWithAWarning) {
    LogCapture log;
    // The lines with three and nine fields are dropped with a warning each. "lonely" has no comma
    // and goes without one, hence two log lines for three dropped lines.
    const MapTable table =
        LoadMap(kMapHeader + "\n0,1,100,0,5,3,0.5,2\n0,2,101\n0,3,102,0,5,3,0.5,2,9\nlonely\n0,4,103,0,5,3,0.5,2");
    EXPECT_EQ(table.All().size(), 2u);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"can't load: 0,2,101", "can't load: 0,3,102,0,5,3,0.5,2,9"}));
}

TEST(MasterTableTest, ALineWithoutACommaIsSkippedSilentlyEvenUnderASingleColumn) {
    LogCapture log;
    StoryTable table;
    // Both lines have the one field the header asks for, but the comma rule comes first and
    // neither becomes a row.
    table.LoadText("StoryNumber\n5\n6", "Table/test");
    EXPECT_TRUE(table.All().empty());
    EXPECT_TRUE(log.lines.empty());
}

TEST(MasterTableTest, FaultsNameTheResourceLineAndColumn) {
    struct Case {
        std::string text;
        int line;
        std::string column;
        std::string message;
        size_t rowsKept = 1;  // the rows before the faulty line stay
    };
    const Case cases[] = {
        {"MapNumber,Bogus\n0,1", 1, "Bogus", "Table/test:1: column \"Bogus\": no such field in the row type", 0},
        {"MapNumber,Level,MapNumber\n0,1,2", 1, "MapNumber",
         "Table/test:1: column \"MapNumber\": the column appears twice", 0},
        {"\n\nMapNumber,level\n0,1", 3, "level", "Table/test:3: column \"level\": no such field in the row type", 0},
        {"MapNumber,Level\n0,1\n0,x", 3, "Level", "Table/test:3: column \"Level\": \"x\" is not an int"},
        {"MapNumber,Level\n0,1\n0,", 3, "Level", "Table/test:3: column \"Level\": \"\" is not an int"},
        {"MapNumber,Level\n0,1\n0,12abc", 3, "Level", "Table/test:3: column \"Level\": \"12abc\" is not an int"},
        {"MapNumber,Level\n0,1\n0,99999999999", 3, "Level",
         "Table/test:3: column \"Level\": \"99999999999\" is not an int"},
        {"MapNumber,Level\n0,1\n0,1.0", 3, "Level", "Table/test:3: column \"Level\": \"1.0\" is not an int"},
        {"MapNumber,StartTime\n0,1\n0,1.5.2", 3, "StartTime",
         "Table/test:3: column \"StartTime\": \"1.5.2\" is not a float"},
        {"MapNumber,StartTime\n0, \n0,1", 2, "StartTime", "Table/test:2: column \"StartTime\": \" \" is not a float",
         0},
    };
    for (const Case& c : cases) {
        // A new table for each case, so the row count below comes from this text alone.
        MapTable table;
        try {
            table.LoadText(c.text, "Table/test");
            ADD_FAILURE() << "loaded: " << c.text;
        } catch (const MasterLoadError& e) {
            EXPECT_EQ(e.what(), c.message);
            EXPECT_EQ(e.resource, "Table/test");
            EXPECT_EQ(e.line, c.line) << c.text;
            EXPECT_EQ(e.column, c.column) << c.text;
            // The error does not undo the load: rows read before the bad line remain. Header
            // faults leave none.
            EXPECT_EQ(table.All().size(), c.rowsKept) << c.text;
        }
    }
}

TEST(MasterTableTest, APropertyOfAnotherTypeIsAcceptedAndIgnored) {
    CharacterTable table;
    // The column name is known but its type is not read from text, so the path is dropped and the
    // pointer stays null.
    table.LoadText("SaveNumber,characterSprite,CharacterName\n3,CharacterImage/chara_003,ひのこ", "Table/test");
    ASSERT_EQ(table.All().size(), 1u);
    EXPECT_EQ(table.All()[0]->SaveNumber, 3);
    EXPECT_EQ(table.All()[0]->characterSprite, nullptr);
    EXPECT_EQ(table.All()[0]->CharacterName, "ひのこ");
    EXPECT_EQ(table.All()[0]->Cost, 0);  // a column the header leaves out keeps its default
}

TEST(MasterTableTest, LoadingTwiceKeepsOnlyTheSecondRows) {
    MapTable table = LoadMap(kMapHeader + "\n0,1,100,0,5,3,0.5,2\n0,2,100,0,5,3,0.5,2");
    // A copy of the pointer, not a reference into the list, which the second load replaces.
    const auto firstRow = table.All()[0];
    table.LoadText(kMapHeader + "\n7,9,100,0,5,3,0.5,2", "Table/test");
    ASSERT_EQ(table.All().size(), 1u);
    EXPECT_EQ(table.All()[0]->MapNumber, 7);
    EXPECT_EQ(firstRow->MapNumber, 0);  // a row held elsewhere outlives the reload
}

TEST(MasterTableTest, MapTablesAreFoundByNumberAndCountTheirStages) {
    ScratchDir dir;
    std::filesystem::create_directories(dir.Path() / "Table");
    WriteFile(dir.File("Table/kalvento - map_table0.csv"), kMapHeader + "\n0,0,100,0,1,1,0,1\n0,5,100,0,1,1,0,1\n");
    const eng::Resources resources(dir.Path().string());

    MapTable table;
    // The number is appended to the table's name, so "0" reads map_table0.
    table.LoadToMapNumber(resources, "0");
    EXPECT_EQ(table.All().size(), 2u);
    // The highest stage number plus one, 5 + 1, not the number of rows.
    EXPECT_EQ(table.GetTotalStageLength(), 6);  // stages 1..4 have no rows and still count

    try {
        table.LoadToMapNumber(resources, "1");
        ADD_FAILURE() << "a missing map table loaded";
    } catch (const MasterLoadError& e) {
        // Wrapped in std::string, because comparing two character pointers would compare
        // addresses, not text.
        EXPECT_EQ(e.what(), std::string("Table/kalvento - map_table1: no such text resource"));
    }
    // A table without rows has no highest stage; it throws and does not return 0.
    EXPECT_THROW(MapTable().GetTotalStageLength(), std::out_of_range);
}

}  // namespace
