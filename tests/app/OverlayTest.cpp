/*
 * Plays the panels that cover the screen, stepping a headless app through their timers and taps.
 * Each test adds one panel to the root, opens it and checks its visibility, texts and handler
 * calls at chosen moments. The times are picked on either side of a deadline, so a panel that
 * closes too early or too late fails. Closing again after the handler has run must not run it
 * twice.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/CotionPanel.h"
#include "app/LoadingPanel.h"
#include "app/TextWindowPanel.h"
#include "app/TranditionPanel.h"
#include "data/LayoutData.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "support/TestApp.h"

namespace {

double Now(TestApp& app) { return app.app().clock.time; }
uint64_t Frame(TestApp& app) { return app.app().clock.frameCount; }

// A wait of 2.5 s calls the handler at 2.5 * 1.1 = 2.75 s. The panel is still active inside the
// handler, and the loop ends on the frame after it, with 5 s as a limit for a panel that never
// hides.
TEST(TranditionPanelTest, HandlerRunsAfterElevenTenthsOfTheWaitAndThePanelHidesOneFrameLater) {
    TestApp app;
    auto* panel = app.root().Add<TranditionPanel>();
    app.Frames(1);
    const double start = Now(app);
    double calledAt = -1;
    uint64_t calledFrame = 0;
    int calls = 0;
    panel->PanelInit(2.5f, "title", [&] {
        ++calls;
        calledAt = Now(app) - start;
        calledFrame = Frame(app);
        EXPECT_TRUE(panel->ActiveSelf());
    });
    EXPECT_TRUE(panel->ActiveSelf());
    while (panel->ActiveSelf() && Now(app) - start < 5) app.Frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(calledAt, 2.75, 0.04);
    EXPECT_EQ(Frame(app), calledFrame + 1);
    EXPECT_NEAR(panel->bar->scale.x, TranditionPanel::kEndScale, 0.02f);
    // The handler has been used up, so checking again by hand finds nothing to call.
    panel->CallBackCheck();
    EXPECT_EQ(calls, 1);
}

TEST(TranditionPanelTest, BarFillsInTheWaitTimeAndANewOpeningReplacesThePendingHandler) {
    TestApp app;
    auto* panel = app.root().Add<TranditionPanel>();
    int first = 0, second = 0;
    panel->PanelInit(1.0f, "a", [&] { ++first; });
    app.Seconds(0.5f);
    EXPECT_NEAR(panel->bar->scale.x, 0.5f, 0.04f);
    panel->PanelInit(1.0f, "b", [&] { ++second; });
    app.Seconds(0.5f);
    // Half a second into the second opening the bar is at 0.5 again: it started from empty, or it
    // would be full by now.
    EXPECT_NEAR(panel->bar->scale.x, 0.5f, 0.04f);
    // Brings the second opening to 1.3 s, past its deadline of 1.1 s. The first handler's own
    // deadline has passed as well, so its count of 0 shows that it was dropped.
    app.Seconds(0.8f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(panel->ActiveSelf());
}

TEST(TranditionPanelTest, TipComesFromTheListOfTheLanguage) {
    for (int language : {10, 22, 23}) {
        TestApp::Options options;
        options.language = language;
        TestApp app(options);
        const LayoutData& layout = LayoutData::Get();
        // Language 22 has its own list; 10 and 23 both draw from the other one.
        const auto& expected = language == 22 ? layout.discList : layout.discList_en;
        auto* panel = app.root().Add<TranditionPanel>();
        for (int i = 0; i < 5; ++i) {
            panel->PanelInit(0.1f, "t", nullptr);
            EXPECT_NE(std::find(expected.begin(), expected.end(), panel->discText->text), expected.end())
                << language << ": " << panel->discText->text;
            // The panel opened for 0.1 s is due at 0.11 s, so this outlasts it before the next
            // opening picks a tip.
            app.Seconds(0.2f);
        }
    }
}

TEST(LoadingPanelTest, TimedCoverClosesItselfAndAnUntimedOneStays) {
    TestApp app;
    auto* panel = app.root().Add<LoadingPanel>();
    // Checked on both sides of 0.66 s: open at 0.6 s, closed by 0.7 s.
    panel->PanelInit(0.66f);
    app.Seconds(0.6f);
    EXPECT_TRUE(panel->ActiveSelf());
    app.Seconds(0.1f);
    EXPECT_FALSE(panel->ActiveSelf());

    panel->PanelInit();
    app.Seconds(3);
    EXPECT_TRUE(panel->ActiveSelf());
    panel->SelfClose();
    EXPECT_FALSE(panel->ActiveSelf());
}

TEST(LoadingPanelTest, UntimedOpeningCancelsAnEarlierTimer) {
    TestApp app;
    auto* panel = app.root().Add<LoadingPanel>();
    panel->PanelInit(0.5f);
    app.Seconds(0.2f);
    panel->PanelInit();
    // The first timer would have run out 0.3 s into this second and closed the panel.
    app.Seconds(1);
    EXPECT_TRUE(panel->ActiveSelf());
}

TEST(LoadingPanelTest, HandlerOpeningUsesTheLastWaitTimeAndRunsOnce) {
    TestApp app;
    auto* panel = app.root().Add<LoadingPanel>();
    panel->PanelInit(0.3f);
    app.Seconds(0.4f);
    int calls = 0;
    // No time is given, so the 0.3 s of the opening before applies: nothing has run at 0.25 s, and
    // the handler has by 0.35 s.
    panel->PanelInit([&] { ++calls; });
    app.Seconds(0.25f);
    EXPECT_EQ(calls, 0);
    app.Seconds(0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(panel->ActiveSelf());
    panel->SelfClose();
    EXPECT_EQ(calls, 1);
}

TEST(TextWindowPanelTest, ThreePagesCloseOnTheThirdTapAndRunTheHandlerOnce) {
    TestApp app;
    auto* window = app.root().Add<TextWindowPanel>();
    int calls = 0;
    window->ShowText_CallBack({"one", "two", "three"}, [&] { ++calls; });
    EXPECT_EQ(window->talkText->text, "one");
    // Pages use talkText and a single message uses msgText; opening one way hides the other.
    EXPECT_FALSE(window->msgText->ActiveSelf());
    app.Tap("TextWindowPanel/boxButton");
    EXPECT_EQ(window->talkText->text, "two");
    app.Tap("TextWindowPanel/boxButton");
    EXPECT_EQ(window->talkText->text, "three");
    EXPECT_TRUE(window->ActiveSelf());
    EXPECT_EQ(calls, 0);
    app.Tap("TextWindowPanel/boxButton");
    EXPECT_FALSE(window->ActiveSelf());
    EXPECT_EQ(calls, 1);
    // Closing a window that has already closed must not run the handler a second time.
    window->SelfClose();
    EXPECT_EQ(calls, 1);
}

TEST(TextWindowPanelTest, EmptyListClosesAtOnceAndAMessageClosesOnTheFirstTap) {
    TestApp app;
    auto* window = app.root().Add<TextWindowPanel>();
    int calls = 0;
    // With no page to show, the handler still has to run, or whatever waits for the window would
    // never go on.
    window->ShowText_CallBack({}, [&] { ++calls; });
    EXPECT_FALSE(window->ActiveSelf());
    EXPECT_EQ(calls, 1);

    window->ShowMsgText("hello");
    EXPECT_TRUE(window->ActiveSelf());
    EXPECT_EQ(window->msgText->text, "hello");
    EXPECT_FALSE(window->talkText->ActiveSelf());
    app.Tap("TextWindowPanel/boxButton");
    EXPECT_FALSE(window->ActiveSelf());
}

TEST(CotionPanelTest, StaysUntilItsCloseButton) {
    TestApp app;
    auto* panel = app.root().Add<CotionPanel>();
    panel->PanelInit("There are no sortie members.");
    // Long enough to show that no timer closes this panel, unlike a timed LoadingPanel.
    app.Seconds(2);
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(panel->cotionText->text, "There are no sortie members.");
    app.Tap("CotionPanel/box/closeButton");
    EXPECT_FALSE(panel->ActiveSelf());
}

}  // namespace
