/*
 * Checks that eng::Sprite turns pictures into 8-bit RGBA rows. WritePng uses libpng to make
 * two-by-two files in several layouts, and PngCases lists each with the pixels that loading must
 * give. Other tests cover files that hold no whole picture and sprites made from packed integers.
 */
#include "engine/Sprite.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ScratchDir.h"

namespace {

using eng::Color;

struct PngCase {
    const char* name;
    png_uint_32 format;
    // For a palette these are indices into colormap, one byte for each pixel.
    std::vector<uint8_t> pixels;    // two by two, in the layout of the format
    std::vector<uint8_t> colormap;  // RGBA entries, for a palette
    std::vector<uint8_t> rgba;      // what loading must give
};

bool WritePng(const std::string& file, const PngCase& c) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 2;
    image.height = 2;
    image.format = c.format;
    // Four bytes to an entry, so the 12-byte palette has 3. For the other layouts this is 0 and no
    // colormap is passed.
    image.colormap_entries = static_cast<png_uint_32>(c.colormap.size() / 4);
    // The zero before the pixels asks for no conversion to 8 bits, and the one after them says the
    // rows are tightly packed.
    return png_image_write_to_file(&image, file.c_str(), 0, c.pixels.data(), 0,
                                   c.colormap.empty() ? nullptr : c.colormap.data()) != 0;
}

// The third pixel is blue with no alpha: its colour has to survive loading, which rules out
// premultiplying or clearing hidden pixels.
const std::vector<uint8_t> kRgba = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 128, 128, 128, 255};

// Layouts without alpha must come back with 255, and grey is repeated into all three colours. In
// the palette case the indices 1, 0, 0, 2 pick the second entry, the first twice and then the
// third.
std::vector<PngCase> PngCases() {
    return {
        {"rgba", PNG_FORMAT_RGBA, kRgba, {}, kRgba},
        {"rgb",
         PNG_FORMAT_RGB,
         {255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 8, 7},
         {},
         {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 9, 8, 7, 255}},
        {"grey",
         PNG_FORMAT_GRAY,
         {0, 100, 200, 255},
         {},
         {0, 0, 0, 255, 100, 100, 100, 255, 200, 200, 200, 255, 255, 255, 255, 255}},
        {"grey with alpha",
         PNG_FORMAT_GA,
         {10, 255, 20, 0, 30, 128, 40, 255},
         {},
         {10, 10, 10, 255, 20, 20, 20, 0, 30, 30, 30, 128, 40, 40, 40, 255}},
        {"palette with alpha",
         PNG_FORMAT_RGBA_COLORMAP,
         {1, 0, 0, 2},
         {9, 9, 9, 0, 200, 100, 50, 255, 1, 2, 3, 64},
         {200, 100, 50, 255, 9, 9, 9, 0, 9, 9, 9, 0, 1, 2, 3, 64}},
    };
}

}  // namespace

TEST(Sprite, PicturesOfEveryLayoutLoadAsRgbaRowsFromTheTop) {
    ScratchDir dir;
    for (const auto& c : PngCases()) {
        SCOPED_TRACE(c.name);
        const std::string file = dir.File(std::string(c.name) + ".png");
        ASSERT_TRUE(WritePng(file, c));
        const auto sprite = eng::Sprite::Load(file, "pic");
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->Width(), 2);
        EXPECT_EQ(sprite->Height(), 2);
        EXPECT_EQ(sprite->Name(), "pic");
        EXPECT_EQ(sprite->Pixels(), c.rgba);
        // Pixel (1, 1) starts at (1 × 2 + 1) × 4 = 12, which holds only if rows run from the top.
        const uint8_t* last = &c.rgba[12];
        EXPECT_EQ(sprite->PixelAt(1, 1),
                  (Color{last[0] / 255.0f, last[1] / 255.0f, last[2] / 255.0f, last[3] / 255.0f}));
        // One step past the right edge, and below it one step above the top: both give a clear
        // colour instead of reading outside the pixels.
        EXPECT_EQ(sprite->PixelAt(2, 0), Color::Clear());
        EXPECT_EQ(sprite->PixelAt(0, -1), Color::Clear());
    }
}

TEST(Sprite, FilesThatAreNoPictureGiveNone) {
    ScratchDir dir;
    ASSERT_TRUE(WritePng(dir.File("good.png"), PngCases().front()));
    const std::string good = ReadFile(dir.File("good.png"));
    // Half of a valid file still starts with a PNG signature, so the loader has to notice the
    // missing data and not merely the wrong type.
    WriteFile(dir.File("cut.png"), good.substr(0, good.size() / 2));
    WriteFile(dir.File("text.png"), "not a picture at all");
    for (const char* name : {"missing.png", "cut.png", "text.png"}) {
        EXPECT_EQ(eng::Sprite::Load(dir.File(name), name), nullptr) << name;
    }
}

TEST(Sprite, PixelsMadeInCodeKeepTheirChannels) {
    // Red is in the top byte and alpha in the lowest, whatever the byte order of the machine:
    // 0x11223344 is stored as 11 22 33 44.
    const auto sprite = eng::Sprite::FromPixels(2, 1, {0x11223344, 0xFF000080}, "made");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->Pixels(), (std::vector<uint8_t>{0x11, 0x22, 0x33, 0x44, 0xFF, 0x00, 0x00, 0x80}));
    EXPECT_EQ(sprite->PixelAt(1, 0), (Color{1, 0, 0, 128 / 255.0f}));
    // Two by two needs 4 pixels; with 2 given, no sprite is made.
    EXPECT_EQ(eng::Sprite::FromPixels(2, 2, {0x1, 0x2}, "short"), nullptr);
}
