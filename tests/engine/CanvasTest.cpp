/*
 * Checks in four window shapes that a canvas scales by width alone, sits at the window's centre
 * and maps pointer hits to the same pixels as its layout. A button's expected rectangle is worked
 * out by hand, then probed just inside and outside its edges, both by HitTest and by a full press
 * and release.
 */
#include "engine/Canvas.h"

#include <gtest/gtest.h>

#include "engine/Button.h"
#include "support/TestApp.h"

// The reference layout is 1242 × 2208; windows of any other shape scale to its width.
TEST(Canvas, AWindowOfAnyAspectScalesTheLayoutToItsWidthAndHitsLandExactly) {
    const eng::Vec2 kScreens[] = {{414, 736}, {1000, 1000}, {1600, 900}, {300, 900}};
    for (eng::Vec2 screen : kScreens) {
        SCOPED_TRACE(testing::Message() << screen.x << " x " << screen.y);
        TestApp::Options options;
        options.platform = [screen](eng::Vec2) { return eng::Platform::CreateHeadless(screen); };
        TestApp t(options);
        auto* canvas = t.root().Add<eng::Canvas>();
        auto* button = canvas->Add<eng::Button>("button");
        button->position = {300, -600};
        button->size = {240, 120};
        int clicks = 0;
        button->AddListener([&] { ++clicks; });
        t.Frames(1);

        // The button's left edge is 300 - 120 = 180 and its top -600 - 60 = -660 from the centre.
        // At 414 × 736 the scale is 1/3, giving x 267, y 148 and 80 × 40 pixels. At 1600 × 900 the
        // top is near -400, above the window, and hits are still expected there.
        const float s = screen.x / 1242;
        EXPECT_FLOAT_EQ(canvas->LayoutScale(), s);
        EXPECT_EQ(canvas->WorldPosition(), screen * 0.5f);
        EXPECT_FLOAT_EQ(canvas->size.y * s, screen.y) << "the visible layout height fills the window";
        const eng::Rect r = button->WorldRect();
        EXPECT_NEAR(r.x, screen.x / 2 + 180 * s, 1e-3);
        EXPECT_NEAR(r.y, screen.y / 2 - 660 * s, 1e-3);
        EXPECT_NEAR(r.w, 240 * s, 1e-3);
        EXPECT_NEAR(r.h, 120 * s, 1e-3);

        const float in = 0.5f;  // half a pixel inside or outside an edge
        for (const auto& [point, hits] : {std::pair{eng::Vec2{r.x + in, r.y + in}, true},
                                          {eng::Vec2{r.x + r.w - in, r.y + r.h - in}, true},
                                          {eng::Vec2{r.x - in, r.y + r.h / 2}, false},
                                          {eng::Vec2{r.x + r.w / 2, r.y + r.h + in}, false}}) {
            EXPECT_EQ(t.app().input->HitTest(point) == button, hits) << point.x << "," << point.y;
            clicks = 0;
            t.app().input->PointerDown(point);
            t.app().input->PointerUp(point);
            EXPECT_EQ(clicks, hits ? 1 : 0);
        }
    }
}
