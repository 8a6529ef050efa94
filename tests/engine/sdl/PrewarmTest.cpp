#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "FuwarinGame.h"
#include "engine/Image.h"
#include "engine/Sprite.h"
#include "engine/sdl/SdlBackend.h"
#include "support/TestApp.h"

namespace {

TestApp::Options WindowOptions() {
    TestApp::Options options;
    options.platform = [](eng::Vec2 size) { return eng::SdlBackend::CreateWindow(size, FuwarinGame()); };
    return options;
}

eng::Image* Picture(eng::Node& parent, const char* name, const std::shared_ptr<eng::Sprite>& sprite) {
    auto* image = parent.Add<eng::Image>(name);
    image->sprite = sprite;
    image->size = {60, 60};
    return image;
}

}  // namespace

// The window draws a prepared scene ahead, with the panel its show step opens: by the switch
// every picture it shows first is decoded and made a texture, and one it does not show is not.
TEST(Prewarm, PreparedSceneAndWhatItOpensAreReadyBeforeTheSwitch) {
    TestApp t(WindowOptions());
    const auto sprites = t.app().resources.AllSprites("CharacterImage");
    ASSERT_GE(sprites.size(), 3u);
    eng::SceneManager& scenes = *t.app().scenes;
    scenes.Register(
        "Ahead",
        [&](eng::Node& scene) {
            Picture(scene, "shown", sprites[0]);
            Picture(*scene.Add<eng::Node>("panel"), "inPanel", sprites[1])->Parent()->SetActive(false);
            Picture(*scene.Add<eng::Node>("other"), "inOther", sprites[2])->Parent()->SetActive(false);
        },
        [](eng::Node& scene) { scene.Find("panel")->SetActive(true); },
        [](const eng::Node& scene) { return std::vector<const eng::Node*>{scene.Find("panel")}; });

    scenes.Prepare("Ahead");
    t.Frames(3);
    EXPECT_EQ(sprites[0]->Decodes(), 1);
    EXPECT_EQ(sprites[1]->Decodes(), 1) << "the panel the show step opens is drawn ahead";
    EXPECT_EQ(sprites[2]->Decodes(), 0) << "a hidden panel nobody opens stays undecoded";

    scenes.LoadScene("Ahead");
    t.Frames(2);
    EXPECT_EQ(sprites[0]->Decodes(), 1) << "the switch finds the texture made";
    EXPECT_EQ(sprites[1]->Decodes(), 1);
    EXPECT_EQ(sprites[2]->Decodes(), 0);
}

namespace {

// Pictures hidden for six seconds of frames that each draw something new, then shown again:
// how many of the hidden ones had to be decoded again.
int DecodedAgainAfterHiding(size_t hidden) {
    TestApp t(WindowOptions());
    const auto backgrounds = t.app().resources.AllSprites("Background");
    EXPECT_GT(backgrounds.size(), hidden);
    eng::Node& root = t.app().Root();
    eng::Image* kept = Picture(root, "kept", backgrounds[0]);
    std::vector<eng::Image*> gone;
    for (size_t i = 1; i <= hidden; ++i) gone.push_back(Picture(root, "gone", backgrounds[i]));
    t.Frames(1);
    for (eng::Image* image : gone) image->SetActive(false);
    for (int i = 0; i < 36 * 6; ++i) {
        kept->position.x = static_cast<float>(i % 2);
        t.Frames(1);
    }
    for (eng::Image* image : gone) image->SetActive(true);
    t.Frames(1);
    EXPECT_EQ(backgrounds[0]->Decodes(), 1) << "a picture on screen keeps its texture";
    int again = 0;
    for (size_t i = 1; i <= hidden; ++i) again += backgrounds[i]->Decodes() - 1;
    return again;
}

}  // namespace

// Textures of pictures gone from the screen are kept while they fit what a screen needs at
// rest, so a panel opened again decodes nothing; past that, as after a screen of many
// pictures, the unseen ones are dropped and decoded again when shown.
TEST(Prewarm, TexturesOfPicturesLongUnseenAreDroppedOnlyPastTheRestSize) {
    // Each background's texture is 4.6 MB: three hidden with the shown one fit in 32 MB, seven
    // do not.
    EXPECT_EQ(DecodedAgainAfterHiding(3), 0);
    EXPECT_EQ(DecodedAgainAfterHiding(7), 7);
}

// A resize in the software window makes a renderer for the new size; the pictures on screen
// keep their pixels across it instead of being decoded again.
TEST(Prewarm, AResizeDecodesNothingAgain) {
    TestApp t(WindowOptions());
    const auto backgrounds = t.app().resources.AllSprites("Background");
    ASSERT_GE(backgrounds.size(), 2u);
    eng::Image* first = Picture(t.app().Root(), "first", backgrounds[0]);
    Picture(t.app().Root(), "second", backgrounds[1]);
    t.Frames(2);
    for (eng::Vec2 size : {eng::Vec2{500, 900}, eng::Vec2{360, 640}}) {
        t.app().GetPlatform().SetWindowSize(size);
        first->position.x += 1;
        t.Frames(2);
    }
    EXPECT_EQ(backgrounds[0]->Decodes(), 1);
    EXPECT_EQ(backgrounds[1]->Decodes(), 1);
}
