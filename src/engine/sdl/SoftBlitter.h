#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace eng {

// A picture kept as pixels for SoftBlitter, in SDL's ABGR8888 (RGBA32) or ARGB8888 layout.
struct SoftPicture {
    std::vector<uint32_t> pixels;
    int w = 0;
    int h = 0;
    Uint32 format = SDL_PIXELFORMAT_ABGR8888;
    // Colours already multiplied by alpha (see SoftBlitter::Prepared): only blended, untinted.
    bool premultiplied = false;
};

// Draws pictures into an RGBA32 surface row by row: opaque rows are copied, blended rows go
// four pixels at a time. Each mode gives exactly the pixels SDL 2's own blitter gives for it
// (its SIMD blend for same-layout pictures, its packed C blend for swapped red and blue, and
// its generic divide-by-255 blend whenever a colour or alpha modulation is set), so a picture
// looks the same whichever draws it.
class SoftBlitter {
public:
    struct Look {
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        SDL_Color modulation{255, 255, 255, 255};
        bool Modulated() const {
            return modulation.r != 255 || modulation.g != 255 || modulation.b != 255 || modulation.a != 255;
        }
    };

    // Whether pictures of this format can be drawn into the target; SDL draws the rest.
    static bool Supports(Uint32 pictureFormat, const SDL_Surface* target);

    // Draws the picture with its top left corner at `at`, inside `clip` (already within the target).
    static void Draw(const SoftPicture& picture, SDL_Surface* target, SDL_Point at, const SDL_Rect& clip, Look look);

    // The picture with a tinted or faded look already applied: drawn with the look's mode and
    // no modulation it gives the same pixels, and a blended one costs a multiply less per
    // channel, so a picture drawn often with one tint is best prepared once. An untinted look
    // leaves the picture as it is.
    static SoftPicture Prepared(const SoftPicture& picture, Look look);

    // Fills a rectangle as SDL's software renderer does with blending: the corner truncated,
    // at least a pixel each way, the colour laid over the target by the divide-by-255 blend.
    static void Fill(SDL_Surface* target, const SDL_FRect& rect, const SDL_Rect& clip, SDL_Color color);
};

}  // namespace eng
