/*
 * Checks the parts of HomeUIMaster that work without a full Home scene: the move to the title, the
 * share address and the currency icons. The first and last tests add the object to a bare TestApp,
 * and the title test also supplies the black panel and the transition panel, which it inspects
 * after LoadTitle. The share address is built by a static function and needs no app.
 */
#include <gtest/gtest.h>

#include "app/TranditionPanel.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "home/HomeUIMaster.h"
#include "support/TestApp.h"

namespace {

TEST(HomeUIMasterTest, LoadTitleShowsTheTransitionInTheDeviceLanguageThenLoadsTheTitle) {
    struct Case {
        int language;
        const char* title;
    };
    // Language 40 stands for any that is not Japanese and must fall back to the English text.
    for (const Case& c : {Case{10, "Moving to title"}, Case{22, "タイトルに移動中"}, Case{40, "Moving to title"}}) {
        TestApp::Options options;
        options.language = c.language;
        TestApp app(options);
        // An empty builder is enough here: only the name of the active scene is checked.
        app.app().scenes->Register("Title", [](eng::Node&) {});
        auto* overlays = app.root().Add<HomeUIMaster>();
        overlays->AddBlackPanel();
        overlays->tranditionPanel = overlays->Add<TranditionPanel>();
        overlays->LoadTitle();
        EXPECT_EQ(overlays->tranditionPanel->titleText->text, c.title);
        EXPECT_TRUE(overlays->blackPanelImage->ActiveSelf());
        // The two waits bracket the delay: still elsewhere after 2.7 seconds, at the title by 2.8.
        app.Seconds(2.7f);
        EXPECT_NE(app.app().scenes->ActiveScene(), "Title");
        app.Seconds(0.1f);
        EXPECT_EQ(app.app().scenes->ActiveScene(), "Title");
    }
}

// The message is percent-encoded byte by byte, so ふ becomes %E3%81%B5, a space %20 and # %23. The
// app addresses go in unchanged, with their ? and = intact.
TEST(HomeUIMasterTest, ShareAddressEscapesJapaneseAsUtf8AndKeepsEscapes) {
    EXPECT_EQ(HomeUIMaster::ShareUrl("ふわ", "ふ", "https://a.example/app", "https://b.example/x?id=1"),
              "twitter://post?message=%E3%81%B5%E3%82%8F%20%23%E3%81%B5%20appstore%20https://a.example/app"
              "%20GooglePlay%20https://b.example/x?id=1");
    // The web share page carries the same message.
    EXPECT_EQ(HomeUIMaster::ShareUrl("ふわ", "ふ", "https://a.example/app", "https://b.example/x",
                                     "https://share.example/post?text="),
              "https://share.example/post?text=%E3%81%B5%E3%82%8F%20%23%E3%81%B5%20appstore%20https://a.example/app"
              "%20GooglePlay%20https://b.example/x");
}

TEST(HomeUIMasterTest, CurrencyIconsExistForGoldCrystalsAndExperience) {
    TestApp app;
    auto* overlays = app.root().Add<HomeUIMaster>();
    for (int n : {HomeUIMaster::kGold, HomeUIMaster::kCrystal, HomeUIMaster::kExpMeet}) {
        EXPECT_NE(overlays->GetCurrencySprite(n), nullptr) << n;
    }
    // Numbers just outside the known currencies give null rather than a wrong icon.
    EXPECT_EQ(overlays->GetCurrencySprite(3), nullptr);
    EXPECT_EQ(overlays->GetCurrencySprite(-1), nullptr);
}

}  // namespace
