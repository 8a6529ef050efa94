/*
 * Checks small timing and layout helpers, with no state shared between tests. The delay tests
 * start a routine on a node and move game time forward by frames or seconds. The aspect tests
 * compare camera and canvas sizes for several screen shapes. The stripe tests call the emitter's
 * Update by hand with a chosen frame time, and the rest check objects that hide or remove
 * themselves and a container filled from a template.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "app/DelayExtension.h"
#include "app/LoopCharacterManager.h"
#include "app/SelfCloseObject.h"
#include "app/StableAspect.h"
#include "app/StripeEmitter.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "support/TestApp.h"

namespace {

TEST(DelayExtensionTest, RunsOnceAfterTheWaitInGameTime) {
    TestApp app;
    auto* owner = app.root().Add<eng::Node>("owner");
    int zero = 0;
    owner->StartRoutine(DelayExtension::DelayMethod(owner, 0, [&] { ++zero; }));
    // Even a wait of zero does not call the function inside StartRoutine; it runs with the next
    // frame.
    EXPECT_EQ(zero, 0);
    app.Frames(1);
    EXPECT_EQ(zero, 1);

    // At double speed a second of waiting passes in half a second.
    app.app().clock.timeScale = 2;
    std::vector<int> got;
    owner->StartRoutine(DelayExtension::DelayMethod(
        owner, 1,
        [&](int a, int b) {
            got = {a, b};
        },
        3, 4));
    // At double speed 0.45 s makes 0.9 s of game time, still short of the wait of 1. The next 0.1
    // s brings it to 1.1 and the call goes through with the two extra arguments.
    app.Seconds(0.45f);
    EXPECT_TRUE(got.empty());
    app.Seconds(0.1f);
    EXPECT_EQ(got, (std::vector<int>{3, 4}));
    // The first routine finished long ago, and further frames must not call its function again.
    app.Frames(40);
    EXPECT_EQ(zero, 1);
}

TEST(DelayExtensionTest, HidingTheOwnerCancelsTheCall) {
    TestApp app;
    auto* owner = app.root().Add<eng::Node>("owner");
    int calls = 0;
    owner->StartRoutine(DelayExtension::DelayMethod(
        owner, 0.5f, [&](int n) { calls += n; }, 1));
    // The owner is hidden before any time passes, and the second that follows is twice the wait,
    // so a routine that had survived would have added 1.
    owner->SetActive(false);
    app.Seconds(1);
    EXPECT_EQ(calls, 0);
}

TEST(StableAspectTest, FitsTheDesignToTheScreen) {
    // Height over width, about 1.778. A screen with a larger ratio is taller than the design.
    constexpr float kDesign = 2208.0f / 1242.0f;
    struct Case {
        eng::Vec2 screen;
        float halfHeight;
        bool fullViewport;
    };
    // The base half height is 2208 / 2 / 300 = 3.68. Only a screen taller than the design raises
    // it, so that the full width still fits: 1080x2340 has a ratio of 2.167, which gives 3.68 *
    // 2.167 / 1.778, about 4.485. Wider screens keep 3.68 and do not use the full viewport.
    const Case cases[] = {
        {{1080, 1920}, 3.68f, true},                                  // the design's own aspect
        {{1080, 2340}, 3.68f * (2340.0f / 1080.0f) / kDesign, true},  // a tall phone
        {{1536, 2048}, 3.68f, false},                                 // a tablet: wider than the design
        {{1920, 1080}, 3.68f, false},                                 // a desktop window
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.screen.x << "x" << c.screen.y);
        AspectFit fit = StableAspect::Compute(c.screen, 1242, 2208, 300);
        EXPECT_NEAR(fit.orthographicSize, c.halfHeight, 1e-4);
        EXPECT_EQ(fit.fullViewport, c.fullViewport);
    }
}

TEST(StableAspectTest, CanvasShowsTheWholeWidthOnTallScreensAndTheWholeHeightOnWideOnes) {
    struct Case {
        eng::Vec2 screen;
        float scale;
    };
    // The scale is the smaller of width / 1242 and height / 2208. For 414x896 these are 0.333 and
    // 0.406, so the width decides; for 1280x720 they are 1.031 and 0.326, so the height does.
    const Case cases[] = {
        {{414, 736}, 414.0f / 1242},
        {{414, 896}, 414.0f / 1242},
        {{1280, 720}, 720.0f / 2208},
    };
    for (const Case& c : cases) {
        AspectFit fit = StableAspect::Compute(c.screen, 1242, 2208, 300);
        EXPECT_NEAR(StableAspect::CanvasScale(fit, c.screen, 300), c.scale, 1e-5);
    }
    // A wide window: the canvas fits the width by itself, the fitter keeps the full height.
    TestApp app;
    app.app().system.SetScreenSize({1280, 720});
    auto* canvas = app.root().Add<eng::Canvas>();
    auto* fitter = canvas->Add<StableAspect>();
    // Fit has to come first, since Apply replaces the scale that it sets.
    canvas->Fit();
    fitter->Apply();
    EXPECT_NEAR(canvas->LayoutScale(), 720.0f / 2208, 1e-5);
    EXPECT_NEAR(canvas->size.y, 2208, 0.5f);
    // The canvas sits at the middle of the 1280x720 screen.
    EXPECT_EQ(canvas->position, (eng::Vec2{640, 360}));
}

struct StripeCounts {
    int black = 0, white = 0;
};

// Builds a fresh emitter, updates it the given number of times and counts the copies by name,
// which works because a copy keeps its template's name. If order is not null it receives the
// sequence, with true for white.
StripeCounts RunStripes(TestApp& app, float frameTime, int frames, std::vector<bool>* order) {
    auto* root = app.root().Add<eng::Node>("effect");
    auto* black = root->Add<eng::Image>("black");
    auto* white = root->Add<eng::Image>("white");
    // The templates are hidden, so the emitter has to switch each copy on itself; the loop below
    // checks that.
    black->SetActive(false);
    white->SetActive(false);
    auto* parent = root->Add<eng::Node>("copies");
    auto* emitter = root->Add<StripeEmitter>();
    emitter->ImageObjectBlack = black;
    emitter->ImageObjectWhite = white;
    emitter->parent = parent;
    for (int i = 0; i < frames; ++i) {
        // No app frame runs between the updates, so this frame time stays in force for the call.
        app.app().clock.deltaTime = frameTime;
        emitter->Update();
    }
    StripeCounts counts;
    for (const auto& copy : parent->Children()) {
        bool isWhite = copy->Name() == "white";
        counts.white += isWhite;
        counts.black += !isWhite;
        EXPECT_TRUE(copy->ActiveSelf());
        if (order) order->push_back(isWhite);
    }
    root->Destroy();
    return counts;
}

TEST(StripeEmitterTest, SpawnsEveryFrameAt36FpsAndEverySecondFrameAt60) {
    TestApp app;
    std::vector<bool> order;
    StripeCounts at36 = RunStripes(app, 1.0f / 36, 10, &order);
    EXPECT_EQ(at36.black + at36.white, 10);
    EXPECT_EQ(order, (std::vector<bool>{false, true, false, true, false, true, false, true, false, true}));
    // Ten frames at this rate give five copies. They alternate starting with black, hence three
    // black and two white.
    StripeCounts at60 = RunStripes(app, 1.0f / 60, 10, nullptr);
    EXPECT_EQ(at60.black, 3);
    EXPECT_EQ(at60.white, 2);
}

TEST(SelfCloseObjectTest, HidesOrRemovesItsObject) {
    TestApp app;
    auto* effect = app.root().Add<SelfCloseObject>("effect");
    effect->SelfClose();
    EXPECT_FALSE(effect->ActiveSelf());
    auto* other = app.root().Add<SelfCloseObject>("other");
    other->SelfDestroy();
    // Hiding shows at once, but removal from the tree is checked only after a frame.
    app.Frames(1);
    EXPECT_EQ(app.root().Find("other"), nullptr);
    EXPECT_NE(app.root().Find("effect"), nullptr);
}

TEST(LoopCharacterManagerTest, FillsTheContainerWithCharacterPictures) {
    TestApp app;
    if (app.app().resources.AllSprites(LoopCharacterManager::kFolder).empty()) {
        GTEST_SKIP() << "no character pictures in the assets yet";
    }
    auto* content = app.root().Add<eng::Node>("content");
    auto* manager = app.root().Add<LoopCharacterManager>();
    auto* image = manager->Add<eng::Image>("template");
    image->SetActive(false);
    // Both links must be set before the first frame, because that is when the copies are made.
    manager->contentParent = content;
    manager->imageTemplate = image;
    app.Frames(1);
    ASSERT_EQ(content->ChildCount(), LoopCharacterManager::kCopies);
    std::set<const eng::Sprite*> distinct;
    for (const auto& child : content->Children()) {
        auto* copy = dynamic_cast<eng::Image*>(child.get());
        ASSERT_NE(copy, nullptr);
        ASSERT_NE(copy->sprite, nullptr);
        // Pictures are told apart by the address of the sprite, so copies sharing one sprite count
        // once.
        distinct.insert(copy->sprite.get());
    }
    EXPECT_GT(distinct.size(), 50u);
}

}  // namespace
