/*
 * Drives the export and import panel by taps and typed paths on a Home scene, once per language.
 * Export writes the record to a scratch file. Import reads a file, asks first if it is usable, and
 * only after a yes replaces the stored record, keeping the old one under SaveData.previous.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "data/SaveFile.h"
#include "engine/ScratchDir.h"
#include "engine/Text.h"
#include "home/HomeScene.h"

namespace {

class SaveFilePanelTest : public ::testing::TestWithParam<int> {
protected:
    SaveFilePanelTest() : home(GetParam(), [](SaveData& save) { save.gold = 55; }) {}

    // The temporary stream closes at the end of the statement, so the file is complete before the
    // panel reads it.
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir.File(name)) << text; }
    // Starts from Home with no panel open, so a test closes both panels before calling it again.
    void OpenImport(const std::string& name) {
        home.app->Tap("HomeHeaderPanel/settingButton");
        home.app->Tap("SettingPanel/box/importButton");
        home.app->Type("SaveFilePanel/box/pathInput", dir.File(name));
        home.app->Tap("SaveFilePanel/box/actionButton");
    }
    std::string Message() { return home.app->FindAs<eng::Text>("SaveFilePanel/box/messageText")->text; }

    ScratchDir dir;
    HomeScene home;
};

TEST_P(SaveFilePanelTest, ExportThenImportOnAnotherRecordAsksFirstAndKeepsThePreviousCopy) {
    home.app->Tap("HomeHeaderPanel/settingButton");
    home.app->Tap("SettingPanel/box/exportButton");
    home.app->Type("SaveFilePanel/box/pathInput", dir.File("mine.json"));
    home.app->Tap("SaveFilePanel/box/actionButton");
    const SaveFile::Reading exported = SaveFile::Load(dir.File("mine.json"));
    ASSERT_EQ(exported.problem, SaveFile::Problem::None) << Message();
    EXPECT_EQ(exported.record->gold, 55);
    home.app->Tap("SaveFilePanel/box/closeButton");
    home.app->Tap("SettingPanel/box/closeButton");

    SaveData other = *exported.record;
    other.gold = 9000;
    other.userName = "Rin";
    Write("other.json", SaveFile::Write(other));
    // Compared twice: it must still be stored while the question is open, and be the previous copy
    // after the yes.
    const std::string before = home.app->Stored("SaveData");
    OpenImport("other.json");
    ASSERT_TRUE(home.app->Find("SaveFilePanel/importConfirmPanel")->ActiveInHierarchy());
    const std::string asked = home.app->FindAs<eng::Text>("importConfirmPanel/box/messageText")->text;
    EXPECT_NE(asked.find("Rin"), std::string::npos) << asked;
    EXPECT_EQ(home.app->Stored("SaveData"), before);  // nothing before the answer
    home.app->Tap("importConfirmPanel/box/yesButton");
    EXPECT_EQ(home.app->Stored("SaveData"), other.ToJson());
    EXPECT_EQ(home.app->Stored("SaveData.previous"), before);
    home.app->Seconds(3);
    EXPECT_NE(home.app->Find("TitleMaster"), nullptr);
}

TEST_P(SaveFilePanelTest, ARefusedFileChangesNothing) {
    SaveData record = home.Save();
    std::string file = SaveFile::Write(record);
    // Cut before the next line, because replace changes file itself.
    Write("damaged.json", file.substr(0, file.size() - 40));
    // The 10 characters replaced are exactly "format":1, so only the version number differs.
    Write("newer.json", file.replace(file.find("\"format\":1"), 10, "\"format\":9"));
    // Parses as JSON but holds no save record.
    Write("other.json", R"({"deck":[1,2,3]})");
    const std::string before = home.app->Stored("SaveData");
    const std::string previous = home.app->Stored("SaveData.previous");
    for (const char* name : {"damaged.json", "newer.json", "other.json", "absent.json"}) {
        OpenImport(name);
        EXPECT_FALSE(home.app->Find("SaveFilePanel/importConfirmPanel")->ActiveSelf()) << name;
        EXPECT_FALSE(Message().empty()) << name;
        home.app->Tap("SaveFilePanel/box/closeButton");
        home.app->Tap("SettingPanel/box/closeButton");
        EXPECT_EQ(home.app->Stored("SaveData.previous"), previous) << name;
    }
    EXPECT_EQ(home.Stored().gold, 55);
    // The earlier text is parsed and written again, so a mere difference in formatting does not
    // count as a change.
    EXPECT_EQ(home.Stored().ToJson(), SaveData::FromJson(before)->ToJson());
}

// 10 is English and 22 Japanese.
INSTANTIATE_TEST_SUITE_P(BothLanguages, SaveFilePanelTest, ::testing::Values(10, 22));

}  // namespace
