/*
 * Runs the advert layer in a test app and checks how it shares the screen with the game. The
 * fixture puts a canvas and the layer under one root; the tests then open and close the banner and
 * the interstitial, and read back the layout, the drawing order and the calls made to the
 * handlers.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ads/AdsLayer.h"
#include "ads/BannerView.h"
#include "ads/InterstitialView.h"
#include "engine/Canvas.h"
#include "engine/Sprite.h"
#include "support/TestApp.h"

namespace {

// The picture is made from four pixels in memory, so the tests need no download or image file.
HouseAdvert AnAdvert() {
    HouseAdvert advert;
    advert.link = "https://fuwarin.example/news";
    advert.picture = eng::Sprite::FromPixels(4, 1, std::vector<uint32_t>(4, 0xff8080ff), "advert");
    return advert;
}

class AdsLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        canvas = app.root().Add<eng::Canvas>("Canvas");
        layer = app.root().Add<AdsLayer>();
        app.Frames(1);
    }
    eng::Rect CanvasRect() {
        // The canvas takes up a changed reservation during a frame, so one is run before
        // measuring.
        app.Frames(1);
        return canvas->WorldRect();
    }

    TestApp app;  // 414 × 736 pixels
    eng::Canvas* canvas = nullptr;
    AdsLayer* layer = nullptr;
};

TEST_F(AdsLayerTest, TheCanvasKeepsClearOfTheBannerOnlyWhileItShows) {
    const eng::Rect full = CanvasRect();
    EXPECT_FLOAT_EQ(full.y + full.h, 736);
    EXPECT_FLOAT_EQ(app.app().system.ReservedBottom(), 0);

    int clicks = 0;
    // The size is in points: at three pixels each, 138 by 20 covers 414 by 60 pixels, the full
    // width of the test screen.
    layer->bannerView->ShowAdvert(AnAdvert(), {138, 20}, [&] { ++clicks; });
    const eng::Rect kept = CanvasRect();
    // 20 points of three pixels at the bottom; the whole reference layout fits above them.
    EXPECT_FLOAT_EQ(app.app().system.ReservedBottom(), 60);
    EXPECT_NEAR(kept.y + kept.h, 736 - 60, 0.01);
    EXPECT_GE(kept.x, 0);
    EXPECT_LE(kept.x + kept.w, 414.01);
    const eng::Rect strip = layer->bannerView->WorldRect();
    EXPECT_FLOAT_EQ(strip.y, 736 - 60);
    EXPECT_FLOAT_EQ(strip.w, 414);
    app.Tap("BannerView/advertImage");
    EXPECT_EQ(clicks, 1);

    layer->bannerView->Hide();
    // Hiding gives the strip back at once, before another frame runs; the canvas follows in the
    // next one.
    EXPECT_FLOAT_EQ(app.app().system.ReservedBottom(), 0);
    const eng::Rect back = CanvasRect();
    EXPECT_FLOAT_EQ(back.y + back.h, full.y + full.h);
    EXPECT_FLOAT_EQ(back.w, full.w);
}

TEST_F(AdsLayerTest, StaysOverAScenesAddedAfterIt) {
    auto* later = app.root().Add<eng::Node>("LaterScene");
    app.Frames(1);
    // The last sibling is drawn on top, so the layer has to move itself behind the newcomer in the
    // child order within one frame.
    EXPECT_EQ(layer->SiblingIndex(), app.root().ChildCount() - 1);
    EXPECT_LT(later->SiblingIndex(), layer->SiblingIndex());
}

TEST_F(AdsLayerTest, TheInterstitialClosesOnlyAfterItsCountdown) {
    int closed = 0, clicked = 0;
    InterstitialView& view = *layer->interstitialView;
    view.Open(
        AnAdvert(), [&] { ++closed; }, [&] { ++clicked; });
    app.Frames(1);
    EXPECT_TRUE(view.ActiveInHierarchy());
    EXPECT_FALSE(view.closeButton->ActiveSelf());
    EXPECT_EQ(view.countdownText->text, "3");
    app.Seconds(1);
    EXPECT_EQ(view.countdownText->text, "2");
    EXPECT_FALSE(view.closeButton->ActiveSelf());
    // Esc stands for the close button, so it does nothing while the countdown still hides that
    // button.
    app.Script("key Esc");
    EXPECT_EQ(closed, 0);
    // One second has already run, so this waits out the rest and 0.1 seconds more, to land clearly
    // past the end.
    app.Seconds(InterstitialView::kCloseAfterSeconds - 1 + 0.1f);
    EXPECT_TRUE(view.closeButton->ActiveInHierarchy());
    EXPECT_FALSE(view.countdownBadge->ActiveSelf());
    app.Script("key Esc");  // as the close button's tap
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(view.ActiveSelf());

    view.Open(
        AnAdvert(), [&] { ++closed; }, [&] { ++clicked; });
    app.Tap("InterstitialView/advertImage");
    EXPECT_EQ(clicked, 1);
    EXPECT_FALSE(view.ActiveSelf());
    // A tap on the advert closes the view but reports a click alone, so the count of closes stays
    // at 1 from the first round.
    EXPECT_EQ(closed, 1);
}

}  // namespace
