#include <gtest/gtest.h>

#include "engine/Canvas.h"
#include "engine/Image.h"
#include "home/HomeScene.h"

namespace {

// From 9:21 to 4:3 and past it: the layout's top and bottom rows sit at the window's edges,
// what lies behind a screen is covered edge to edge, and taps land where they are drawn.
const eng::Vec2 kScreens[] = {{414, 736}, {414, 896}, {414, 966}, {720, 1280}, {1024, 768}, {1280, 720}, {1920, 1080}};

void PastTheTutorial(SaveData& save) {
    save.mapSaveDataList[0]->clearStageNumber = 4;
    save.partySaveDataList[0]->deckList = {0, -1, -1, -1, -1, -1, -1, -1, -1, -1};
}

struct Shape {
    HomeScene home;
    eng::Vec2 screen;
    float scale;

    explicit Shape(eng::Vec2 s) : home(10, PastTheTutorial, s), screen(s) {
        scale = home.app->FindAs<eng::Canvas>("Canvas")->LayoutScale();
    }
    eng::Rect Rect(const std::string& path) { return home.app->Find(path)->WorldRect(); }
    // Layout units from the window's top to a node's top, and from its bottom to the window's bottom.
    float FromTop(const std::string& path) { return Rect(path).y / scale; }
    float ToBottom(const std::string& path) {
        const eng::Rect r = Rect(path);
        return (screen.y - r.y - r.h) / scale;
    }
    void ExpectCovers(const std::string& path) {
        constexpr float kHair = 0.01f;  // of a pixel: the float sums of a fit that is exact
        const eng::Rect r = Rect(path);
        EXPECT_LE(r.x, kHair) << path;
        EXPECT_LE(r.y, kHair) << path;
        EXPECT_GE(r.x + r.w, screen.x - kHair) << path;
        EXPECT_GE(r.y + r.h, screen.y - kHair) << path;
    }
};

TEST(WindowShapeTest, HeaderAndFooterAtTheEdgesAndBackgroundsOverTheWholeWindow) {
    float headerBottom = 0, footerTop = 0;
    {
        Shape reference({414, 736});
        headerBottom = reference.FromTop("HomeHeaderPanel/userNameText");
        footerTop = reference.ToBottom("HomeFooterPanel/footerButton0");
    }
    for (eng::Vec2 screen : kScreens) {
        SCOPED_TRACE(testing::Message() << screen.x << " x " << screen.y);
        Shape shape(screen);
        EXPECT_NEAR(shape.scale, std::min(screen.x / 1242, screen.y / 2208), 1e-5) << "nothing is cut";
        EXPECT_NEAR(shape.FromTop("HomeHeaderPanel/userNameText"), headerBottom, 0.5f);
        EXPECT_NEAR(shape.ToBottom("HomeFooterPanel/footerButton0"), footerTop, 0.5f);
        shape.ExpectCovers("Canvas/background");
        ASSERT_TRUE(shape.home.Run("tap HomeFooterPanel/footerButton2\nwait 0.3")) << shape.home.error;
        shape.ExpectCovers("WorldMapPanel/mapBgImage");

        // A tap half a pixel inside the map's corner opens it; half a pixel outside does not.
        const eng::Node* button = shape.home.app->Find("MapStageContent0/myButton");
        const eng::Rect stage = button->WorldRect();
        auto hits = [&](eng::Vec2 p) {
            const eng::Node* hit = shape.home.app->app().input->HitTest(p);
            return hit && (hit == button || hit->IsDescendantOf(button));
        };
        EXPECT_TRUE(hits({stage.x + 0.5f, stage.y + stage.h / 2}));
        EXPECT_TRUE(hits({stage.x + stage.w - 0.5f, stage.y + stage.h / 2}));
        EXPECT_FALSE(hits({stage.x - 0.5f, stage.y + stage.h / 2}));
        EXPECT_FALSE(hits({stage.x + stage.w / 2, stage.y + stage.h + 0.5f}));

        ASSERT_TRUE(shape.home.Run("tap MapStageContent0/myButton\nwait 3\nexpect BattlePanel visible"))
            << shape.home.error;
        EXPECT_NEAR(shape.FromTop("BattleHeaderPanel/strip"), 0, 0.5f);
        EXPECT_NEAR(shape.ToBottom("BattleCreateButtonParent/barBack"), 0, 0.5f);
        shape.ExpectCovers("battleBG");
        ASSERT_TRUE(shape.home.Run("key Space\nexpect BattleStopPanel visible")) << shape.home.error;
        shape.ExpectCovers("BattleStopPanel/cover");
    }
}

// A screen whose content is a list (party, item box, gacha pool, ranking) grows it to all the height between the header
// and the footer: what lies above the list keeps its distance to the header, the list's end its distance to the footer.
// At the reference shape nothing moves.
TEST(WindowShapeTest, ListsGrowIntoATallerWindow) {
    struct Edges {
        float deckTop, gridBottom, itemsHeight, poolHeight, rankingBottom;
    };
    auto measure = [](Shape& shape) {
        Edges e{};
        e.deckTop = shape.FromTop("PartyPanel/deckPanel");
        e.gridBottom = shape.ToBottom("PartyPanel/characterScrollView");
        EXPECT_TRUE(shape.home.Run("tap toolbar/itemBoxButton\nwait 0.3")) << shape.home.error;
        e.itemsHeight = shape.Rect("HomeItemPanel/box/itemScrollView").h / shape.scale;
        EXPECT_TRUE(
            shape.home.Run("tap HomeItemPanel/box/closeButton\ntap HomeFooterPanel/footerButton1\n"
                           "tap SelectGatyaContent0/selectButton\nwait 0.3"))
            << shape.home.error;
        e.poolHeight = shape.Rect("GatyaOpenPanel/box/ichiranScrollView").h / shape.scale;
        EXPECT_TRUE(shape.home.Run("tap GatyaOpenPanel/box/closeButton\ntap HomeFooterPanel/footerButton3\nwait 0.5"))
            << shape.home.error;
        e.rankingBottom = shape.ToBottom("MugenPanel/rankingBox");
        return e;
    };
    Edges reference{};
    {
        Shape shape({414, 736});
        reference = measure(shape);
    }
    for (eng::Vec2 screen : kScreens) {
        SCOPED_TRACE(testing::Message() << screen.x << " x " << screen.y);
        Shape shape(screen);
        const float extra = shape.home.app->FindAs<eng::Canvas>("Canvas")->Extra().y;
        const Edges e = measure(shape);
        EXPECT_NEAR(e.deckTop, reference.deckTop, 0.5f);
        EXPECT_NEAR(e.gridBottom, reference.gridBottom, 0.5f);
        EXPECT_NEAR(e.itemsHeight, reference.itemsHeight + extra, 0.5f);
        EXPECT_NEAR(e.poolHeight, reference.poolHeight + extra, 0.5f);
        EXPECT_NEAR(e.rankingBottom, reference.rankingBottom, 0.5f);
    }
}

}  // namespace
