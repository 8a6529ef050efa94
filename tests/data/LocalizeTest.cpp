/*
 * Starts a TestApp in each of five languages and checks which texts, sprites and objects
 * LocalizeText and LocalizeImage leave in place. The objects are set up with Japanese content
 * first, then one frame runs, and only then are the results compared.
 */
#include <gtest/gtest.h>

#include "data/LanguageSystem.h"
#include "data/LocalizeImage.h"
#include "data/LocalizeText.h"
#include "engine/Image.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "support/TestApp.h"

namespace {

TestApp::Options Language(int language) {
    TestApp::Options options;
    options.language = language;
    return options;
}

TEST(LocalizeTest, EveryLanguageButJapaneseGetsTheEnglishVersion) {
    struct Case {
        int language;
        bool japanese;
    };
    // Only 22 counts as Japanese; its neighbour 23 is here to show that the match is exact.
    for (const Case& c : {Case{22, true}, Case{10, false}, Case{23, false}, Case{40, false}, Case{42, false}}) {
        // Made inside the loop, so each language starts with an empty scene.
        TestApp app(Language(c.language));
        EXPECT_EQ(LanguageSystem::GetRanguageNumber(), c.language);
        EXPECT_EQ(LanguageSystem::IsJapanese(), c.japanese);

        auto* title = app.root().Add<eng::Text>("title");
        title->text = "はじめる";
        title->Add<LocalizeText>("Start");
        auto* emptied = app.root().Add<eng::Text>("emptied");
        emptied->text = "空";
        // An empty English text is still a translation: it replaces the Japanese one instead of
        // leaving it visible.
        auto* emptiedLocalizer = emptied->Add<LocalizeText>("");
        auto* logo = app.root().Add<eng::Image>("logo");
        logo->SetSprite(app.app().resources.LoadSprite("CharacterImage/chara_000"));
        // Kept before the localizer is added, so the Japanese case can be compared with the
        // original sprite.
        const auto japaneseLogo = logo->sprite;
        const auto englishLogo = app.app().resources.LoadSprite("CharacterImage/chara_001");
        logo->Add<LocalizeImage>(englishLogo);
        auto* banner = app.root().Add<eng::Image>("banner");
        // Without an English sprite the whole object is switched off outside Japanese.
        banner->Add<LocalizeImage>();
        app.Frames(1);

        EXPECT_EQ(title->text, c.japanese ? "はじめる" : "Start");
        EXPECT_EQ(emptied->text, c.japanese ? "空" : "");
        EXPECT_EQ(emptiedLocalizer->myText.get(), emptied);
        EXPECT_EQ(logo->sprite, c.japanese ? japaneseLogo : englishLogo);
        EXPECT_EQ(banner->ActiveSelf(), c.japanese);
    }
}

}  // namespace
