#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/App.h"
#include "engine/Button.h"
#include "engine/NodePath.h"
#include "engine/ScratchDir.h"
#include "engine/Text.h"
#include "scenes/GameScenes.h"
#include "scenes/StoreErrorPanel.h"
#include "support/TestApp.h"

namespace fs = std::filesystem;

namespace {

// The game on a preferences file that could not be used, showing what the window shows.
struct ErrorScreen {
    explicit ErrorScreen(const std::string& prefs) : app(Options(prefs)) {
        RegisterGameScenes(app.app());
        app.app().scenes->LoadScene(StoreErrorSceneName());
        app.Frames(1);
    }
    static TestApp::Options Options(const std::string& prefs) {
        TestApp::Options options;
        options.prefsPath = prefs;
        return options;
    }
    StoreErrorPanel* Panel() { return app.FindAs<StoreErrorPanel>("StoreErrorPanel"); }
    bool Shows(const std::string& path) { return eng::FindNodeByPathSuffix(app.root(), path, true) != nullptr; }

    TestApp app;
};

std::vector<fs::path> PutAside(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().find(".damaged-") != std::string::npos) found.push_back(entry.path());
    }
    return found;
}

}  // namespace

// A damaged file may be started over, and only once a copy of it is kept under a name that
// says so; the new game then starts on a new file.
TEST(StoreErrorTest, StartingOverKeepsTheDamagedFileAsideFirst) {
    ScratchDir dir;
    const std::string prefs = dir.File("prefs.db");
    const std::string bytes(8192, 'z');
    WriteFile(prefs, bytes);
    ErrorScreen screen(prefs);
    ASSERT_TRUE(screen.Panel());
    EXPECT_TRUE(screen.Shows("StoreErrorPanel/box/messageText"));
    const std::string message = screen.Panel()->messageText->text;
    EXPECT_NE(message.find(prefs), std::string::npos) << message;
    EXPECT_NE(message.find("the file is not a save file"), std::string::npos) << message;
    EXPECT_TRUE(screen.Shows("startOverButton"));

    screen.app.Tap("StoreErrorPanel/startOverButton");
    screen.app.Frames(2);
    const std::vector<fs::path> aside = PutAside(dir.Path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(ReadFile(aside.front().string()) == bytes);
    EXPECT_TRUE(screen.app.app().prefs->IsOpen());
    EXPECT_TRUE(screen.Shows("LoadMaster"));
}

// A cause the player can fix (here a folder where the file should be) offers Retry, which
// goes on to the game once the file opens; no start over for a file that is not damaged.
TEST(StoreErrorTest, RetryGoesOnOnceTheFileOpens) {
    ScratchDir dir;
    const std::string prefs = dir.File("prefs.db");
    fs::create_directory(prefs);
    ErrorScreen screen(prefs);
    ASSERT_TRUE(screen.Panel());
    EXPECT_NE(screen.Panel()->messageText->text.find("the path is a folder"), std::string::npos);
    EXPECT_FALSE(screen.Shows("startOverButton"));
    screen.app.Tap("StoreErrorPanel/retryButton");
    EXPECT_TRUE(screen.Shows("StoreErrorPanel"));  // still a folder

    fs::remove(prefs);
    screen.app.Tap("StoreErrorPanel/retryButton");
    screen.app.Frames(2);
    EXPECT_TRUE(screen.app.app().prefs->IsOpen());
    EXPECT_TRUE(screen.Shows("LoadMaster"));
}
