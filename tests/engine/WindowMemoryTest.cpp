/*
 * Checks that WindowMemory carries window size, fullscreen state and UI scale from one run to the
 * next through Prefs. A launch is played by opening the preferences file, making a fresh headless
 * window and calling Restore on a new WindowMemory; a second launch repeats this on the same file.
 * Between launches, the earlier Prefs is closed by leaving its block, so what the later one reads
 * has really been stored.
 */
#include "engine/WindowMemory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>

#include "engine/Platform.h"
#include "engine/Prefs.h"

namespace fs = std::filesystem;

namespace {

class WindowMemoryTest : public ::testing::Test {
protected:
    // The random suffix gives each test a directory of its own, so preferences left by one cannot
    // reach another.
    void SetUp() override {
        std::random_device rd;
        dir = fs::temp_directory_path() / ("fuwarin-window-" + std::to_string(rd()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::unique_ptr<eng::Prefs> OpenPrefs() { return std::make_unique<eng::Prefs>((dir / "prefs.db").string()); }
    static std::unique_ptr<eng::Platform> Window() { return eng::Platform::CreateHeadless({414, 736}); }

    fs::path dir;
};

}  // namespace

// The size must hold still over several Track calls before it is written. After the change to 640
// by 960, two steps of 0.3 s are not enough and the third stores it.
TEST_F(WindowMemoryTest, TheShapeIsKeptOnceItHoldsStillAndComesBackOnTheNextLaunch) {
    {
        auto prefs = OpenPrefs();
        auto platform = Window();
        eng::WindowMemory memory(*platform, *prefs, true);
        memory.Restore(false);
        platform->SetWindowSize({600, 900});
        memory.Track(0.2f);
        EXPECT_FALSE(prefs->Get("Window.width")) << "a window being dragged is not written each step";
        platform->SetWindowSize({640, 960});
        memory.Track(0.3f);
        memory.Track(0.3f);
        EXPECT_FALSE(prefs->Get("Window.width")) << "the size changed since";
        memory.Track(0.3f);
        EXPECT_EQ(prefs->Get("Window.width"), "640");
        // Scaling to 120 % turns 640 by 960 into 768 by 1152. No Track follows, so the new shape
        // must be saved without one.
        memory.SetUiScale(120);
        memory.ToggleFullscreen();
    }
    auto prefs = OpenPrefs();
    auto platform = Window();
    eng::WindowMemory memory(*platform, *prefs, true);
    memory.Restore(false);
    // The stored size already includes the scale; applying the 120 % once more on Restore would
    // give a width of 921.6.
    EXPECT_EQ(platform->WindowSize(), (eng::Vec2{768, 1152}));
    EXPECT_TRUE(platform->Fullscreen());
    EXPECT_EQ(memory.UiScale(), 120);
}

TEST_F(WindowMemoryTest, AGivenSizeWinsAndARunThatDoesNotRememberWritesNothing) {
    {
        auto prefs = OpenPrefs();
        prefs->Set("Window.width", "800");
        prefs->Set("Window.height", "1000");
        prefs->Flush();
    }
    auto prefs = OpenPrefs();
    auto platform = Window();
    eng::WindowMemory given(*platform, *prefs, true);
    given.Restore(true);
    EXPECT_EQ(platform->WindowSize(), (eng::Vec2{414, 736}));

    // The false makes this a run that does not remember: Restore leaves the stored 800 by 1000
    // unused, and even an explicit Store must not touch the preferences.
    eng::WindowMemory headless(*platform, *prefs, false);
    headless.Restore(false);
    EXPECT_EQ(platform->WindowSize(), (eng::Vec2{414, 736}));
    headless.ToggleFullscreen();
    headless.SetUiScale(150);
    headless.Store();
    EXPECT_FALSE(prefs->Get("Window.fullscreen"));
    EXPECT_EQ(prefs->Get("Window.width"), "800");
}

// The UI scale steps by ten from 90 to 150 % and resizes the window by as much.
TEST_F(WindowMemoryTest, TheUiScaleStaysInItsRangeAndSizesTheWindow) {
    auto prefs = OpenPrefs();
    auto platform = Window();
    eng::WindowMemory memory(*platform, *prefs, true);
    struct Case {
        int asked, scale;
        float height;
    };
    // Heights are 736 times the scale: 300 is held to 150 and gives 1104, 144 becomes 140 and
    // gives 1030.4.
    const Case kCases[] = {
        {110, 110, 809.6f}, {300, 150, 1104}, {144, 140, 1030.4f}, {10, 90, 662.4f}, {100, 100, 736}};
    // The cases run on one window in turn, so each resize must go by the change in scale: from 110
    // to 150 the height goes from 809.6 to 1104. The last case shows that the way back to 100 ends
    // at 736 again.
    for (const Case& c : kCases) {
        memory.SetUiScale(c.asked);
        EXPECT_EQ(memory.UiScale(), c.scale) << c.asked;
        EXPECT_NEAR(platform->WindowSize().y, c.height, 0.01f) << c.asked;
    }
}

// A bad width discards the good height with it, leaving the default size. A stored scale of 400
// falls back to 100 instead of being held to 150 as SetUiScale would do.
TEST_F(WindowMemoryTest, StoredValuesOutOfRangeOrNotNumbersAreIgnored) {
    {
        auto prefs = OpenPrefs();
        prefs->Set("Window.width", "-5");
        prefs->Set("Window.height", "900");
        prefs->Set("Window.uiScale", "400");
        prefs->Set("Window.fullscreen", "yes");
        prefs->Flush();
    }
    auto prefs = OpenPrefs();
    auto platform = Window();
    eng::WindowMemory memory(*platform, *prefs, true);
    memory.Restore(false);
    EXPECT_EQ(platform->WindowSize(), (eng::Vec2{414, 736}));
    EXPECT_FALSE(platform->Fullscreen());
    EXPECT_EQ(memory.UiScale(), 100);
}
