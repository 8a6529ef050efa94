/*
 * Checks how key presses find their way: to a focused text field first, then to the topmost button
 * bound to the key, and finally to a fallback for keys nobody claims. KeyButton makes a bound
 * button that counts its clicks, and the tests vary what covers, hides or disables it. The last
 * tests press keys through the script runner, which uses the key names checked at the start.
 */
#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/Key.h"
#include "engine/ScriptRunner.h"
#include "engine/TextInput.h"
#include "support/TestApp.h"

namespace {

struct Counted {
    eng::Button* button;
    int clicks = 0;
};

// A button of 100 × 100 at a place, pressed by a key.
eng::Button* KeyButton(eng::Node& parent, const char* name, eng::Vec2 at, eng::Key key, int& clicks) {
    auto* button = parent.Add<eng::Button>(name);
    button->position = at;
    button->size = {100, 100};
    // The counter is held by reference and must live as long as the button can be pressed.
    button->AddListener([&clicks] { ++clicks; });
    button->BindKey(key);
    return button;
}

}  // namespace

TEST(Key, NamesReadBackAndUnknownNamesAreRefused) {
    for (const char* name :
         {"Space", "Tab", "Esc", "Enter", "Left", "Right", "Up", "Down", "F1", "F11", "?", "+", "-", "0", "4", "9"}) {
        const auto key = eng::KeyFromName(name);
        ASSERT_TRUE(key) << name;
        EXPECT_EQ(eng::KeyName(*key), name);
    }
    // Names match whole and by case: "space" and "Enter " with its trailing blank are refused, and
    // so is "10" although single digits are keys.
    for (const char* name : {"", "space", "Escape", "F2", "10", "Enter "}) EXPECT_FALSE(eng::KeyFromName(name)) << name;
}

// A key does what a tap at the button's centre would: nothing where the tap would land
// elsewhere, on a covered, hidden or greyed-out button.
TEST(Key, ABoundButtonPressesOnlyWhereATapWouldReachIt) {
    TestApp t;
    int lower = 0, upper = 0;
    KeyButton(t.root(), "lower", {200, 200}, eng::Key::Enter, lower);
    t.Frames(1);
    // KeyDown returns whether something took the key, which is not the same as whether a click
    // followed.
    EXPECT_TRUE(t.app().input->KeyDown(eng::Key::Enter));
    EXPECT_EQ(lower, 1);
    EXPECT_FALSE(t.app().input->KeyDown(eng::Key::Escape)) << "a key nothing is bound to";

    // A dialog on top with a main button of its own over a cover: only its button presses.
    auto* dialog = t.root().Add<eng::Node>("dialog");
    auto* cover = dialog->Add<eng::Image>("cover");
    // Reaches 1000 each way from the dialog's origin and so lies over the lower button at 200,
    // 200. The main button is added after the cover and stays above it.
    cover->size = {2000, 2000};
    cover->raycastTarget = true;
    auto* main = KeyButton(*dialog, "main", {300, 500}, eng::Key::Enter, upper);
    t.app().input->KeyDown(eng::Key::Enter);
    EXPECT_EQ(lower, 1);
    EXPECT_EQ(upper, 1);

    // Greyed out, the dialog's button takes the key and does nothing; the covered one still
    // cannot be reached.
    main->interactable = false;
    EXPECT_TRUE(t.app().input->KeyDown(eng::Key::Enter));
    EXPECT_EQ(lower, 1);
    EXPECT_EQ(upper, 1);

    // Hidden dialog: the key reaches the button below again.
    dialog->SetActive(false);
    t.app().input->KeyDown(eng::Key::Enter);
    EXPECT_EQ(lower, 2);
    EXPECT_EQ(upper, 1);
}

TEST(Key, AKeyThatPicksAStateRunsItsOwnPressAndTheTopmostBindingWins) {
    TestApp t;
    int clicks = 0, picked = 0, top = 0;
    auto* speed = KeyButton(t.root(), "speed", {200, 200}, eng::Key::Tab, clicks);
    // A second binding with an action of its own; it runs in place of the click listeners, so
    // picked and clicks are counted apart.
    speed->BindKey(eng::Key::Digit4, [&] { ++picked; });
    KeyButton(t.root(), "elsewhere", {600, 200}, eng::Key::Digit4, top);
    t.Frames(1);
    t.app().input->KeyDown(eng::Key::Digit4);
    EXPECT_EQ(top, 1) << "the later sibling lies on top and is asked first";
    EXPECT_EQ(picked, 0);
    t.app().input->KeyDown(eng::Key::Tab);
    EXPECT_EQ(clicks, 1);
    // An inactive button no longer claims the key, which then passes to the next one bound to it.
    t.Find("elsewhere")->SetActive(false);
    t.app().input->KeyDown(eng::Key::Digit4);
    EXPECT_EQ(picked, 1);
    EXPECT_EQ(clicks, 1);
}

TEST(Key, WhileTypingKeysOnlyEndTheEditingAndUnclaimedKeysReachTheFallback) {
    TestApp t;
    int clicks = 0;
    KeyButton(t.root(), "ok", {200, 200}, eng::Key::Enter, clicks);
    auto* field = t.root().Add<eng::TextInput>("field");
    field->position = {200, 600};
    field->size = {300, 100};
    std::vector<eng::Key> unclaimed;
    t.app().input->unhandledKey = [&](eng::Key key) { unclaimed.push_back(key); };
    t.Frames(1);
    field->Focus();
    ASSERT_EQ(t.app().input->Focus(), field);
    // The field swallows Space: it neither types through this call nor reaches the fallback.
    t.app().input->KeyDown(eng::Key::Space);
    t.app().input->KeyDown(eng::Key::Enter);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(t.app().input->Focus(), nullptr) << "Enter ends the editing";
    // The same key as before, but with the focus gone it presses the button.
    t.app().input->KeyDown(eng::Key::Enter);
    EXPECT_EQ(clicks, 1);
    t.app().input->KeyDown(eng::Key::F1);
    // An exact match, which also shows that the keys pressed during typing were not passed on.
    EXPECT_EQ(unclaimed, std::vector<eng::Key>{eng::Key::F1});
}

TEST(Key, TheScriptVerbPressesAKeyAndNamesAnUnknownOne) {
    TestApp t;
    int clicks = 0;
    KeyButton(t.root(), "ok", {200, 200}, eng::Key::Escape, clicks);
    t.Frames(1);
    eng::ScriptRunner runner(t.app());
    // One press for each script line.
    EXPECT_TRUE(runner.RunText("key Esc\nkey Esc"));
    EXPECT_EQ(clicks, 2);
    // The script takes the names of KeyFromName, where this key is called "Esc".
    EXPECT_FALSE(runner.RunText("key Escape"));
    EXPECT_EQ(runner.Error(), "script:1: no key named Escape");
    // The verb without a key name fails as well.
    EXPECT_FALSE(runner.RunText("key"));
}

TEST(Key, F11TogglesFullscreenWhenNothingTakesIt) {
    TestApp t;
    t.Frames(1);
    eng::ScriptRunner runner(t.app());
    ASSERT_TRUE(runner.RunText("key F11"));
    EXPECT_TRUE(t.app().GetPlatform().Fullscreen());
    // A second press returns to the window, so the key toggles rather than sets the state.
    ASSERT_TRUE(runner.RunText("key F11"));
    EXPECT_FALSE(t.app().GetPlatform().Fullscreen());
}
