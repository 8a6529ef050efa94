#pragma once

#include <SDL_ttf.h>

#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/LruCache.h"
#include "engine/Renderer.h"

namespace eng {

// Lines of text laid out at one pixel size, in font pixels.
struct TextBlock {
    std::vector<std::string> lines;
    std::vector<int> widths;
    int width = 0;
    int height = 0;
};

struct TextStyle {
    SDL_Color color;
    int outline = 0;  // font pixels
    SDL_Color outlineColor;
    TextAlign align = TextAlign::Center;
};

// The fonts text is drawn with: a CJK-capable primary face and fallback faces for the glyphs
// it lacks (SDL_ttf has no fallback of its own), each opened lazily per pixel size and outline
// width. Fonts do not belong to a renderer: a window and its screenshots share one set.
class FontSet {
public:
    // The font file named by the environment variable comes first, then the usual system fonts.
    explicit FontSet(std::string fontVariable) : fontVariable_(std::move(fontVariable)) {}
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // False when no font could be found: text is then measured as empty and not drawn.
    bool Available();
    // The size fonts are opened at for a requested pixel size: nearby sizes share a font, so a
    // scale animation does not open a font (and render a text) per frame.
    static int QuantisedSize(float px);

    // Lays text out at a pixel size; wrapWidth 0 breaks only at newlines. The reference stays
    // valid until the next call.
    const TextBlock& Layout(std::string_view utf8, int px, int wrapWidth);
    // Size in pixels of a text drawn at a (not quantised) pixel size, wrapped at a width (0:
    // only at newlines), as the renderers lay it out.
    Vec2 Measure(std::string_view utf8, float fontSize, float wrapWidth);
    // Renders a laid-out block into a new ARGB surface: the outline under the fill, with
    // `outline` pixels of margin on every side. Null if nothing would be drawn.
    SDL_Surface* Render(const TextBlock& block, int px, const TextStyle& style);

private:
    struct Face {
        std::string file;
        int index = 0;
        bool broken = false;  // failed to open: skipped from then on
    };
    struct Run {
        std::string_view text;
        int face;
    };

    void Discover();
    TTF_Font* Font(int face, int px, int outline);
    TTF_Font* PrimaryFont(int px);
    int FaceFor(char32_t codepoint, int px);
    std::vector<Run> Runs(std::string_view line, int px);
    int Width(std::string_view line, int px);
    int RunWidth(const Run& run, int px);
    void DrawLine(SDL_Surface* target, std::string_view line, int px, int outline, SDL_Color color, int x, int y);

    std::string fontVariable_;
    bool discovered_ = false;
    std::vector<Face> faces_;                               // the primary first
    std::map<std::tuple<int, int, int>, TTF_Font*> fonts_;  // (face, px, outline)
    std::unordered_map<char32_t, int> faceOf_;
    LruCache<std::string, TextBlock> layouts_{512};
};

}  // namespace eng
