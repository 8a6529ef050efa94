/*
 * Plays scripts from the start-up scene onwards without a server, in English and Japanese. Each
 * test has a preferences file in a folder of its own, and launches on that file follow one
 * another, so what one stores is what the next starts from. Scripts check the screens, while the
 * tests check the record in memory and in the file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "data/SaveData.h"
#include "engine/App.h"
#include "engine/Text.h"
#include "scenes/GameLaunch.h"
#include "support/TestApp.h"

namespace fs = std::filesystem;

namespace {

// Nothing listens on the discard port of the loopback: every request fails at once.
constexpr const char* kNoServer = "http://127.0.0.1:9";

// Fixes the server address, so that every launch in these tests is offline.
struct Launch : GameLaunch {
    Launch(const std::string& prefsPath, int language) : GameLaunch(prefsPath, language, kNoServer) {}
};

class ScriptedRunTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        std::random_device rd;
        dir = fs::temp_directory_path() / ("fuwarin-run-" + std::to_string(rd()));
        fs::create_directories(dir);
        prefs = (dir / "prefs.db").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir;
    std::string prefs;
};

TEST_P(ScriptedRunTest, FirstRunThenALaterLaunch) {
    const bool japanese = GetParam() == 22;
    {
        Launch first(prefs, GetParam());
        ASSERT_TRUE(first.Play(japanese ? "prologue_and_name_ja.txt" : "prologue_and_name_en.txt")) << first.error;
        // The failed registration still leads to the Title, after the transition.
        ASSERT_TRUE(first.UntilVisible("TranditionPanel"));
        ASSERT_TRUE(first.PlayText("wait 3\nexpect TitleMaster visible")) << first.error;
        ASSERT_TRUE(first.Play("title_and_agree.txt")) << first.error;
        EXPECT_EQ(first.app->FindAs<eng::Text>("HomeHeaderPanel/userNameText")->text, japanese ? "もも" : "Momo");
        const SaveData& save = SaveData::Instance();
        EXPECT_EQ(save.userName, japanese ? "もも" : "Momo");
        ASSERT_TRUE(save.userId.has_value());
        // The player has an id of full length even though the registration never reached a server.
        EXPECT_EQ(save.userId->size(), 12u);
        EXPECT_TRUE(save.titleDouiBoolInt);
        EXPECT_FALSE(save.firstDataSendBool);  // the server was out of reach
        // Deck names count from one, so index 2 is team 3.
        EXPECT_EQ(save.partySaveDataList[2]->deckName, japanese ? "チーム 3" : "Team 3");
        // A plusAmount of zero or more marks a character as owned. A first run must leave exactly
        // one, the first in the list, at 0.
        int owned = 0;
        for (const auto& character : save.characterSaveDataList) owned += character->plusAmount >= 0 ? 1 : 0;
        EXPECT_EQ(owned, 1);
        EXPECT_EQ(save.characterSaveDataList[0]->plusAmount, 0);
    }
    // Read inside a lambda so that the reading app is gone before the next launch opens the same
    // file.
    const std::string storedAfterFirstRun = [&] {
        TestApp::Options options;
        options.prefsPath = prefs;
        TestApp reader(options);
        return reader.Stored("SaveData");
    }();
    {
        Launch later(prefs, GetParam());
        ASSERT_TRUE(later.Play("later_launch.txt")) << later.error;
    }
    TestApp::Options options;
    options.prefsPath = prefs;
    TestApp reader(options);
    // The second Home creation fills nothing again.
    EXPECT_EQ(reader.Stored("SaveData"), storedAfterFirstRun);
}

TEST_P(ScriptedRunTest, RegisteredPlayerWhoHasNotAgreedReturnsToTheTitle) {
    {
        TestApp::Options options;
        options.prefsPath = prefs;
        // Prepares the file without playing: a record with a name and the sent flag, but without
        // the agreement. Save writes it before this app closes and the launch below reads it.
        TestApp setup(options);
        SaveData& save = SaveData::Instance();
        save.userName = "Momo";
        save.firstDataSendBool = true;
        save.Save();
    }
    Launch launch(prefs, GetParam());
    ASSERT_TRUE(launch.Play("registered_not_agreed.txt")) << launch.error;
}

TEST_P(ScriptedRunTest, SkippingThePrologueLeadsToTheNameEntry) {
    Launch launch(prefs, GetParam());
    ASSERT_TRUE(launch.Play(GetParam() == 22 ? "story_skip_ja.txt" : "story_skip_en.txt")) << launch.error;
}

// The last argument names the runs by language, so a failure reads Japanese or English instead of
// a number.
INSTANTIATE_TEST_SUITE_P(Languages, ScriptedRunTest, ::testing::Values(10, 22),
                         [](const auto& info) { return info.param == 22 ? "Japanese" : "English"; });

}  // namespace
