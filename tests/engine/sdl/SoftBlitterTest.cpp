/*
 * Checks SoftBlitter against SDL's own software renderer, pixel for pixel. Each case resets a
 * canvas to fixed noise, lets SDL draw and keeps the result as the expected pixels, then resets
 * again and draws the same thing with SoftBlitter. Both write to one surface, SDL through the
 * renderer and SoftBlitter directly. The order therefore matters: SDL's queued work is flushed
 * before the pixels are read, and a reset comes before each drawing.
 */
#include "engine/sdl/SoftBlitter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using eng::SoftBlitter;
using eng::SoftPicture;

constexpr int kSize = 40;

// A software renderer over an RGBA32 surface, whose pixels start as the same noise each time.
class Canvas {
public:
    Canvas() : surface_(SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32)) {
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        // The fixed seed gives the same noise on every run, so a failing pixel can be reproduced.
        std::mt19937 rng(11);
        start_.resize(kSize * kSize);
        for (uint32_t& p : start_) p = static_cast<uint32_t>(rng());
        Reset();
    }
    // The renderer draws into the surface, so it is destroyed while the surface still exists.
    ~Canvas() {
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    // Both pointers are owned here; a copied canvas would free them twice.
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    SDL_Surface* surface() { return surface_; }
    SDL_Renderer* renderer() { return renderer_; }
    // Reads the surface as one block of 40 * 40 values, which holds because a row of 40 four-byte
    // pixels, 160 bytes, needs no padding.
    std::vector<uint32_t> Pixels() const {
        const auto* p = static_cast<const uint32_t*>(surface_->pixels);
        return {p, p + kSize * kSize};
    }
    void Reset() { std::memcpy(surface_->pixels, start_.data(), start_.size() * 4); }

private:
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    std::vector<uint32_t> start_;
};

// Noise with every kind of alpha: clear, solid and in between, in runs and alone.
SoftPicture Noise(int w, int h, Uint32 format) {
    SoftPicture picture{std::vector<uint32_t>(static_cast<size_t>(w) * h), w, h, format};
    // Seeded by size alone, so a placement gets the same pixel values under each look and in both
    // formats.
    std::mt19937 rng(w * 131 + h);
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
        // The last entry flips every 8 pixels: clear for indices 0 to 7, solid for 8 to 15.
        // Whichever entry is picked lands in the top byte, where both tested formats keep alpha.
        const uint32_t alpha[4] = {0, 255, static_cast<uint32_t>(rng() & 0xFF), (i / 8) % 2 ? 255u : 0u};
        picture.pixels[i] = (rng() & 0xFFFFFF) | alpha[rng() % 4] << 24;
    }
    return picture;
}

// What SDL's software renderer draws for the picture at `at`, inside `clip`.
std::vector<uint32_t> SdlDraws(Canvas& canvas, const SoftPicture& picture, SDL_Point at, const SDL_Rect& clip,
                               SoftBlitter::Look look) {
    // The surface only borrows the picture's pixels. Creating the texture copies them, so the
    // surface can be freed straight after.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(picture.pixels.data()), picture.w,
                                                              picture.h, 32, picture.w * 4, picture.format);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(canvas.renderer(), surface);
    SDL_FreeSurface(surface);
    // A texture made from a surface with alpha starts out blending, so the mode must be set for
    // the copying looks too.
    SDL_SetTextureBlendMode(texture, look.mode);
    SDL_SetTextureColorMod(texture, look.modulation.r, look.modulation.g, look.modulation.b);
    SDL_SetTextureAlphaMod(texture, look.modulation.a);
    SDL_RenderSetClipRect(canvas.renderer(), &clip);
    const SDL_Rect dst{at.x, at.y, picture.w, picture.h};
    SDL_RenderCopy(canvas.renderer(), texture, nullptr, &dst);
    // SDL may batch render commands; without the flush the surface could still hold the bare
    // noise.
    SDL_RenderFlush(canvas.renderer());
    SDL_DestroyTexture(texture);
    return canvas.Pixels();
}

// Each picture drawn directly, and prepared with its look first, against SDL's own copy.
TEST(SoftBlitter, DrawsTheSamePixelsAsSdl) {
    struct Placement {
        std::string name;
        int w, h;
        SDL_Point at;
        SDL_Rect clip;
    };
    const SDL_Rect whole{0, 0, kSize, kSize};
    // At x -7 a 16 wide picture keeps 9 columns, and at y 33 a 16 high one keeps 7 rows. The
    // picture at x 50 touches nothing, so there the noise must survive unchanged.
    const std::vector<Placement> placements = {
        {"inside", 16, 12, {5, 6}, whole},         {"clipped left", 16, 9, {-7, 3}, whole},
        {"clipped right", 17, 9, {30, 3}, whole},  {"clipped top", 9, 16, {4, -5}, whole},
        {"clipped bottom", 9, 16, {4, 33}, whole}, {"one pixel wide", 1, 20, {12, 2}, whole},
        {"odd width", 7, 5, {3, 3}, whole},        {"inside a clip", 30, 30, {2, 2}, {9, 7, 13, 11}},
        {"all outside", 8, 8, {50, 2}, whole},
    };
    const std::vector<std::pair<std::string, SoftBlitter::Look>> looks = {
        {"blended", {SDL_BLENDMODE_BLEND, {255, 255, 255, 255}}},
        {"copied", {SDL_BLENDMODE_NONE, {255, 255, 255, 255}}},
        {"tinted", {SDL_BLENDMODE_BLEND, {200, 90, 31, 255}}},
        {"faded", {SDL_BLENDMODE_BLEND, {255, 255, 255, 101}}},
        {"tinted and faded", {SDL_BLENDMODE_BLEND, {17, 250, 128, 3}}},
        {"tinted copy", {SDL_BLENDMODE_NONE, {90, 180, 255, 77}}},
    };
    Canvas canvas;
    // On a little-endian machine the canvas itself is ABGR8888, so the first format matches it and
    // the second needs red and blue swapped.
    for (Uint32 format : {SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_ARGB8888}) {
        for (const auto& [lookName, look] : looks) {
            for (const Placement& p : placements) {
                SCOPED_TRACE(std::string(SDL_GetPixelFormatName(format)) + ", " + lookName + ", " + p.name);
                const SoftPicture picture = Noise(p.w, p.h, format);
                canvas.Reset();
                const std::vector<uint32_t> expected = SdlDraws(canvas, picture, p.at, p.clip, look);
                canvas.Reset();
                SoftBlitter::Draw(picture, canvas.surface(), p.at, p.clip, look);
                EXPECT_EQ(canvas.Pixels(), expected);
                // Prepared once with the look, drawn without it.
                canvas.Reset();
                // Only the mode is passed on: the prepared picture already carries the tint and
                // fade, and giving them again would apply them twice.
                SoftBlitter::Draw(SoftBlitter::Prepared(picture, look), canvas.surface(), p.at, p.clip,
                                  {look.mode, {255, 255, 255, 255}});
                EXPECT_EQ(canvas.Pixels(), expected) << "prepared";
            }
        }
    }
}

TEST(SoftBlitter, FillsTheSamePixelsAsSdl) {
    struct Case {
        SDL_FRect rect;
        SDL_Color color;
    };
    // The second rectangle, 12 by 9 at (-5, -3), leaves 7 by 6 pixels in the corner; the third
    // leaves 10 by 9.
    const std::vector<Case> cases = {
        {{3.6f, 4.2f, 20.9f, 7.5f}, {250, 10, 99, 128}},  // fractional corners are truncated
        {{-5, -3, 12, 9}, {1, 2, 3, 255}},                // clipped at the top left, opaque
        {{30, 31, 25, 25}, {200, 200, 30, 1}},            // clipped at the bottom right
        {{10, 10, 0.4f, 0.3f}, {90, 45, 200, 200}},       // thinner than a pixel: one is filled
        {{0, 0, 40, 40}, {255, 255, 255, 254}},
    };
    Canvas canvas;
    const SDL_Rect whole{0, 0, kSize, kSize};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rect.x) + "," + std::to_string(c.rect.y) + " alpha " + std::to_string(c.color.a));
        canvas.Reset();
        SDL_RenderSetClipRect(canvas.renderer(), &whole);
        // A renderer's draw colour replaces pixels by default, so blending is turned on for the
        // alpha to count.
        SDL_SetRenderDrawBlendMode(canvas.renderer(), SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(canvas.renderer(), c.color.r, c.color.g, c.color.b, c.color.a);
        SDL_RenderFillRectF(canvas.renderer(), &c.rect);
        SDL_RenderFlush(canvas.renderer());
        const std::vector<uint32_t> expected = canvas.Pixels();
        canvas.Reset();
        SoftBlitter::Fill(canvas.surface(), c.rect, whole, c.color);
        EXPECT_EQ(canvas.Pixels(), expected);
    }
}

}  // namespace
