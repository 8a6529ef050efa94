/*
 * Checks what the renderer really draws by reading pixels back. Each test builds a small node tree
 * in a headless app, Shoot saves it as a PNG and loads that as a sprite, and At turns fractions of
 * a node's rect into the points to look at. Lit tells bright pixels from the dark background where
 * the exact colour does not matter. The last test counts decodes instead of looking at pixels.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "FuwarinGame.h"
#include "engine/Image.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/sdl/SdlBackend.h"
#include "support/TestApp.h"

namespace {

using eng::Color;
using eng::Vec2;

// A headless app whose screenshots SDL's software renderer draws.
TestApp::Options ScreenshotOptions() {
    TestApp::Options options;
    options.platform = [](Vec2 size) { return eng::SdlBackend::CreateHeadless(size, FuwarinGame()); };
    return options;
}

// Plain opaque white, so the colour set on the image is the colour that ends up on screen.
std::shared_ptr<eng::Sprite> WhiteSprite() {
    return eng::Sprite::FromPixels(4, 4, std::vector<uint32_t>(16, 0xFFFFFFFF), "white");
}

// Position is the centre of the node, counted from the centre of its parent when that is another
// image or node, as the clipping test's numbers rely on.
eng::Image* AddImage(eng::Node& parent, Vec2 position, Vec2 size, Color color) {
    auto* image = parent.Add<eng::Image>();
    image->sprite = WhiteSprite();
    image->position = position;
    image->size = size;
    image->color = color;
    return image;
}

// Renders the app's tree through the headless platform's screenshot and reads the PNG back.
std::shared_ptr<eng::Sprite> Shoot(TestApp& t) {
    // Each shot of an app overwrites the same file, so it is loaded before the next one is taken.
    // The checks here do not stop the test, which is why callers test the result for null.
    std::string file = (t.tempDir() / "shot.png").string();
    EXPECT_TRUE(t.app().Screenshot(file));
    auto shot = eng::Sprite::Load(file, "shot");
    EXPECT_NE(shot, nullptr);
    return shot;
}

// A point of a node's rect given as fractions of its width and height.
Vec2 At(const eng::Node& node, Vec2 fraction) {
    eng::Rect r = node.WorldRect();
    return {r.x + fraction.x * r.w, r.y + fraction.y * r.h};
}

// The three channels add up to 3 for white, so the line is drawn at half brightness and faint
// glyph edges do not count. Pure red, green or blue adds up to 1 and is not lit, so the clipping
// test compares colours instead.
bool Lit(const eng::Sprite& shot, Vec2 p) {
    Color c = shot.PixelAt(static_cast<int>(p.x), static_cast<int>(p.y));
    return c.r + c.g + c.b > 1.5f;
}

}  // namespace

TEST(Renderer, FillShowsOnlyTheFilledPart) {
    struct FillCase {
        eng::FillMethod method;
        bool fromEnd;
        float amount;
        Vec2 shown, hidden;  // fractions of the image's rect
    };
    using eng::FillMethod;
    // Each row names one point that must be drawn and one that must not. A quarter of Radial360
    // covers the quadrant around (0.75, 0.25), or its mirror image at (0.25, 0.25) when filled
    // from the end; at three quarters that last quadrant is the one still empty.
    const FillCase kCases[] = {
        {FillMethod::Horizontal, false, 0.5f, {0.25f, 0.5f}, {0.75f, 0.5f}},
        {FillMethod::Horizontal, true, 0.5f, {0.75f, 0.5f}, {0.25f, 0.5f}},
        {FillMethod::Vertical, false, 0.5f, {0.5f, 0.75f}, {0.5f, 0.25f}},
        {FillMethod::Vertical, true, 0.5f, {0.5f, 0.25f}, {0.5f, 0.75f}},
        {FillMethod::Radial360, false, 0.25f, {0.75f, 0.25f}, {0.25f, 0.25f}},
        {FillMethod::Radial360, true, 0.25f, {0.25f, 0.25f}, {0.75f, 0.25f}},
        {FillMethod::Radial360, false, 0.75f, {0.25f, 0.75f}, {0.25f, 0.25f}},
    };
    TestApp t(ScreenshotOptions());
    std::vector<eng::Image*> images;
    for (size_t i = 0; i < std::size(kCases); ++i) {
        // Four to a row, with i / 4 as whole-number division: case 5 lands at (130, 130). Images
        // of 60 set 80 apart leave a gap of 20, so no neighbour reaches a sampled point.
        auto* image = AddImage(t.root(), {50.0f + 80 * (i % 4), 50.0f + 80 * (i / 4)}, {60, 60}, Color::White());
        image->fillMethod = kCases[i].method;
        image->fillFromEnd = kCases[i].fromEnd;
        image->fillAmount = kCases[i].amount;
        images.push_back(image);
    }
    auto shot = Shoot(t);
    ASSERT_NE(shot, nullptr);
    for (size_t i = 0; i < std::size(kCases); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        EXPECT_TRUE(Lit(*shot, At(*images[i], kCases[i].shown)));
        EXPECT_FALSE(Lit(*shot, At(*images[i], kCases[i].hidden)));
    }
}

TEST(Renderer, DrawsJapaneseAndEnglishTextInsideItsBox) {
    TestApp t(ScreenshotOptions());
    std::vector<eng::Text*> labels;
    for (const char* words :
         {"日本語のテキスト", "English text", "とても長い文章は箱の幅で折り返されます。", "無限第12ステージまで突破"}) {
        auto* label = t.root().Add<eng::Text>();
        label->text = words;
        label->color = Color::White();
        label->fontSize = 24;
        label->size = {260, 90};
        label->position = {207, 70.0f + 120 * labels.size()};
        labels.push_back(label);
    }
    // This label gets a narrow, tall box to wrap in. Its new place, 315 to 485 down the screen,
    // keeps clear of the other boxes, so a lit pixel belongs to one label at most.
    labels[2]->wrap = true;
    labels[2]->size = {120, 170};
    labels[2]->position.y = 400;
    // A title far wider than its box at this size is drawn smaller to fit.
    labels[3]->shrinkToFit = true;
    labels[3]->fontSize = 60;
    labels[3]->outline = 4;
    labels[3]->size = {240, 90};
    labels[3]->position.y = 600;
    auto shot = Shoot(t);
    ASSERT_NE(shot, nullptr);

    int outside = 0;
    std::vector<int> inside(labels.size()), wrappedRows;
    for (int y = 0; y < shot->Height(); ++y) {
        bool rowLit = false;
        for (int x = 0; x < shot->Width(); ++x) {
            // The centre of the pixel is tested against the boxes; Lit cuts the half off again and
            // reads pixel x, y.
            Vec2 p{x + 0.5f, y + 0.5f};
            if (!Lit(*shot, p)) continue;
            // Ends as the index of the box that holds the pixel, or as labels.size() when none
            // does, which counts as outside.
            size_t i = 0;
            while (i < labels.size() && !labels[i]->WorldRect().Contains(p)) ++i;
            (i < labels.size() ? inside[i] : outside) += 1;
            rowLit |= i == 2;
        }
        // wrappedRows keeps the last lit row of each band of the wrapped label. A row that does
        // not follow the previous lit one starts a new band, and the next line moves the band's
        // end: lit rows 330, 331 and 340 leave 331 and 340, so two bands.
        if (rowLit && (wrappedRows.empty() || wrappedRows.back() != y - 1)) wrappedRows.push_back(y);
        if (rowLit && !wrappedRows.empty()) wrappedRows.back() = y;
    }
    EXPECT_EQ(outside, 0);
    for (size_t i = 0; i < labels.size(); ++i) EXPECT_GT(inside[i], 100) << labels[i]->text;
    // Bands of lit rows separated by gaps: the long text took more than one line.
    EXPECT_GE(wrappedRows.size(), 2u);
}

TEST(Renderer, GlyphsTheMainFontLacksComeFromAFallbackFont) {
    if (!std::filesystem::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")) {
        GTEST_SKIP() << "no fallback font installed";
    }
    TestApp t(ScreenshotOptions());
    std::vector<eng::Text*> labels;
    for (const char* symbol : {"\u265E", "\u2654"}) {  // chess pieces: not in the CJK fonts
        auto* label = t.root().Add<eng::Text>();
        label->text = symbol;
        label->color = Color::White();
        label->fontSize = 40;
        label->size = {60, 60};
        label->position = {100.0f + 100 * labels.size(), 100};
        labels.push_back(label);
    }
    auto shot = Shoot(t);
    ASSERT_NE(shot, nullptr);
    // Two missing-glyph boxes would look alike; two real glyphs do not.
    int lit = 0, differing = 0;
    // Compares the two boxes pixel by pixel at the same offset from their corners. The same
    // placeholder drawn twice would leave differing near zero; lit counts the first label alone
    // and shows that something was drawn.
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 60; ++x) {
            Vec2 offset{x + 0.5f, y + 0.5f};
            bool a = Lit(*shot, At(*labels[0], {0, 0}) + offset), b = Lit(*shot, At(*labels[1], {0, 0}) + offset);
            lit += a;
            differing += a != b;
        }
    }
    EXPECT_GT(lit, 100);
    EXPECT_GT(differing, 100);
}

// Nested clips cut to their common part. The frame covers 60 to 140 both ways and the inner node
// 100 to 180, so the red image shows only from 100 to 140: its point at a quarter is (120, 120)
// and visible, the one at three quarters is (160, 160) and cut off.
TEST(Renderer, HiddenTransparentAndClippedPartsAreNotDrawn) {
    TestApp t(ScreenshotOptions());
    auto* frame = AddImage(t.root(), {100, 100}, {80, 80}, Color::Rgb(0x0000FF));
    frame->clip = true;
    auto* bar = AddImage(*frame, {0, -25}, {200, 20}, Color::Rgb(0x00FF00));  // wider than its frame
    auto* inner = frame->Add<eng::Node>();
    inner->clip = true;
    inner->position = {40, 40};  // a quarter of it overlaps the frame
    inner->size = {80, 80};
    auto* corner = AddImage(*inner, {0, 0}, {80, 80}, Color::Rgb(0xFF0000));
    auto* hidden = AddImage(t.root(), {300, 100}, {40, 40}, Color::White());
    hidden->SetActive(false);
    auto* faded = AddImage(t.root(), {300, 200}, {40, 40}, Color::White());
    faded->alpha = 0;
    // Opaque in itself, so it stays unseen only if the parent's zero alpha carries down to its
    // children.
    AddImage(*faded, {0, 0}, {40, 40}, Color::White());
    auto shot = Shoot(t);
    ASSERT_NE(shot, nullptr);

    auto colour = [&](Vec2 p) { return shot->PixelAt(static_cast<int>(p.x), static_cast<int>(p.y)); };
    EXPECT_EQ(colour(At(*bar, {0.5f, 0.5f})), Color::Rgb(0x00FF00));
    // The bar spans 0 to 200, so this point is at x = 10, left of the frame's edge at 60.
    EXPECT_EQ(colour(At(*bar, {0.05f, 0.5f})), Color::Black());            // outside the frame
    EXPECT_EQ(colour(At(*corner, {0.25f, 0.25f})), Color::Rgb(0xFF0000));  // in both clips
    EXPECT_EQ(colour(At(*corner, {0.75f, 0.75f})), Color::Black());        // in the inner clip only
    EXPECT_FALSE(Lit(*shot, At(*hidden, {0.5f, 0.5f})));
    EXPECT_FALSE(Lit(*shot, At(*faded, {0.5f, 0.5f})));
}

TEST(Renderer, OnlyPicturesThatAreDrawnAreDecoded) {
    TestApp t(ScreenshotOptions());
    const auto sprites = t.app().resources.AllSprites("CharacterImage");
    ASSERT_GE(sprites.size(), 4u);
    // Swaps the white sprite of AddImage for a real picture whose decodes can be counted.
    auto place = [&](eng::Node& parent, const std::shared_ptr<eng::Sprite>& sprite, Vec2 position) {
        auto* image = AddImage(parent, position, {60, 60}, Color::White());
        image->sprite = sprite;
        return image;
    };
    auto* shown = place(t.root(), sprites[0], {0, 0});
    // Three pictures are left out for three different reasons: inactive, off the screen and cut
    // away by a clip. None of them may cost a decode.
    place(t.root(), sprites[1], {0, 0})->SetActive(false);
    place(t.root(), sprites[2], {5000, 0});  // off the screen
    auto* frame = t.root().Add<eng::Node>();
    frame->clip = true;
    frame->size = {40, 40};
    place(*frame, sprites[3], {200, 0});  // outside its clip
    for (const auto& sprite : sprites) EXPECT_EQ(sprite->Decodes(), 0) << "loading reads only the size";
    EXPECT_GT(shown->sprite->Width(), 0);

    Shoot(t);
    // The second shot must reuse the texture of the first, or the count below would be 2.
    Shoot(t);
    EXPECT_EQ(sprites[0]->Decodes(), 1) << "drawn, and decoded once for its texture";
    // Also covers the sprites that were never placed in the tree.
    for (size_t i = 1; i < sprites.size(); ++i) EXPECT_EQ(sprites[i]->Decodes(), 0) << sprites[i]->Name();
    // Freed after the upload; read back, the pixels come again and stay.
    sprites[0]->PixelAt(0, 0);
    // A second read in a row adds no decode: one for the texture and one for both reads make the 2
    // expected below.
    sprites[0]->PixelAt(1, 0);
    EXPECT_EQ(sprites[0]->Decodes(), 2);
}
