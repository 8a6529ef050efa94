/*
 * Finds usable font files, lays text out with them and renders it to surfaces, giving each
 * character the first face that has its glyph. The face list is built on the first call to
 * Available. Layout wraps the text and caches line widths in font pixels; Render then draws that
 * block at the same px. Measuring and drawing both split a line with Runs and add up RunWidth,
 * which is what keeps their widths in agreement. Opened fonts and the face chosen for each code
 * point are kept for the life of the set.
 */
#include "engine/sdl/FontSet.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/Log.h"
#include "engine/TextLayout.h"
#include "engine/Utf8.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

// Bold reads better on small game buttons and under an outline; the Japanese face of the
// Noto collection is index 0. The Latin fonts after them fill in symbols the CJK fonts lack.
constexpr const char* kStandardFonts[] = {
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",  "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",    "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/freefont/FreeSansBold.ttf",
};
constexpr size_t kMaxScannedFonts = 8;

bool Exists(const std::string& file) {
    // With an error code, a missing or unreadable path gives false instead of throwing.
    std::error_code ec;
    return fs::is_regular_file(file, ec);
}

// Any font under the system font folder, in name order, for machines without the usual ones.
std::vector<std::string> ScanFontFolder() {
    std::vector<std::string> found;
    std::error_code ec;
    // Both the constructor and increment report through ec, so a missing folder or a read error
    // ends the scan with what was found so far.
    for (fs::recursive_directory_iterator it("/usr/share/fonts", ec), end; !ec && it != end; it.increment(ec)) {
        std::string ext = it->path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
        if (ext == ".ttf" || ext == ".ttc" || ext == ".otf") found.push_back(it->path().string());
    }
    // Directory order is unspecified, so sorting before the cut makes the same files win on each
    // run.
    std::sort(found.begin(), found.end());
    if (found.size() > kMaxScannedFonts) found.resize(kMaxScannedFonts);
    return found;
}

// Source-over for straight (not premultiplied) alpha; SDL's blitter darkens the antialiased
// edges when it blends onto a transparent surface.
void BlendOver(SDL_Surface* dst, SDL_Surface* src, int x, int y) {
    // Clips the source to the target: with x = -3 copying starts at source column 3, and a source
    // wholly outside leaves an empty range.
    int x0 = std::max(0, -x), y0 = std::max(0, -y);
    int x1 = std::min(src->w, dst->w - x), y1 = std::min(src->h, dst->h - y);
    SDL_LockSurface(src);
    SDL_LockSurface(dst);
    for (int sy = y0; sy < y1; ++sy) {
        const auto* in = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + sy * src->pitch);
        auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + (sy + y) * dst->pitch);
        for (int sx = x0; sx < x1; ++sx) {
            Uint32 s = in[sx];
            Uint32 sa = s >> 24;
            if (sa == 0) continue;
            Uint32& d = out[sx + x];
            Uint32 da = d >> 24;
            if (sa == 255 || da == 0) {
                d = s;
                continue;
            }
            // Half-opaque white (sa 128) over opaque black: keep = 255 * 127 / 255 = 127, a = 255,
            // and each channel is (255 * 128 + 0 + 127) / 255 = 128. As sa is not 0 here, a is
            // never 0; adding a / 2 rounds to nearest.
            Uint32 keep = da * (255 - sa) / 255;  // destination weight, 0..255
            Uint32 a = sa + keep;
            auto mix = [&](int shift) {
                Uint32 sc = (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
                return ((sc * sa + dc * keep + a / 2) / a) << shift;
            };
            d = (a << 24) | mix(16) | mix(8) | mix(0);
        }
    }
    SDL_UnlockSurface(dst);
    SDL_UnlockSurface(src);
}

int AlignOffset(TextAlign align, int free) {
    switch (align) {
        case TextAlign::Left:
            return 0;
        case TextAlign::Center:
            return free / 2;
        case TextAlign::Right:
            return free;
    }
    return 0;
}

// Marks that shape the character before them stay in that character's run.
bool JoinsPrevious(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0xFE00 && c <= 0xFE0F) || c == 0x200D || c == 0x3099 || c == 0x309A ||
           (c >= 0xE0100 && c <= 0xE01EF);
}

}  // namespace

FontSet::~FontSet() {
    // Fonts must be closed while SDL_ttf is still initialised, so this comes before TTF_Quit.
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    if (discovered_) TTF_Quit();
}

int FontSet::QuantisedSize(float px) {
    // Written as a negation so that NaN also ends up at size 1.
    if (!(px > 0)) return 1;
    if (px <= 14) return static_cast<int>(std::lround(std::max(px, 1.0f)));
    // Above 14 the sizes are powers of 1.06, rounded to whole pixels and capped at 640. For
    // example 98 and 102 both land on 1.06^79, about 99.8, and open size 100.
    const double step = std::log(1.06);
    double q = std::exp(std::round(std::log(static_cast<double>(px)) / step) * step);
    return static_cast<int>(std::lround(std::min(q, 640.0)));
}

void FontSet::Discover() {
    // Set before anything else: Available is called at the end of this method and would otherwise
    // start Discover again. It also means that a failed TTF_Init is not retried.
    discovered_ = true;
    if (TTF_Init() != 0) {
        Log::Error(std::string("fonts: ") + TTF_GetError());
        return;
    }
    std::vector<std::string> files;
    const char* chosen = fontVariable_.empty() ? nullptr : std::getenv(fontVariable_.c_str());
    if (chosen && *chosen) {
        if (Exists(chosen)) {
            files.emplace_back(chosen);
        } else {
            Log::Warning(fontVariable_ + " names no font file: " + chosen);
        }
    }
    for (const char* file : kStandardFonts) {
        if (Exists(file)) files.emplace_back(file);
    }
    if (files.empty()) files = ScanFontFolder();
    for (auto& file : files) faces_.push_back(Face{std::move(file), 0, false});
    if (!Available())
        Log::Warning("no font found: text will not be drawn (set " + fontVariable_ + " to a .ttf or .ttc)");
}

bool FontSet::Available() {
    if (!discovered_) Discover();
    // Opening a font at an arbitrary size shows that a face really loads; a file that merely
    // exists is not enough.
    return PrimaryFont(16) != nullptr;
}

TTF_Font* FontSet::PrimaryFont(int px) {
    for (size_t i = 0; i < faces_.size(); ++i) {
        if (TTF_Font* font = Font(static_cast<int>(i), px, 0)) return font;
    }
    return nullptr;
}

// The face must be a valid index, so callers holding -1 check first. The outline is part of the
// key because it is a setting of the opened font, and changing it on a shared one would alter the
// fill pass too. One failed open rules the face out at every size not yet asked for as well.
TTF_Font* FontSet::Font(int face, int px, int outline) {
    Face& f = faces_[face];
    if (f.broken) return nullptr;
    auto key = std::make_tuple(face, px, outline);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFontIndex(f.file.c_str(), px, f.index);
    if (!font) {
        Log::Warning("cannot open font " + f.file + ": " + TTF_GetError());
        f.broken = true;
        return nullptr;
    }
    if (outline > 0) TTF_SetFontOutline(font, outline);
    fonts_.emplace(key, font);
    return font;
}

int FontSet::FaceFor(char32_t codepoint, int px) {
    // The answer is cached without the size, since which glyphs a face has does not depend on it;
    // px only picks the font to ask.
    if (auto it = faceOf_.find(codepoint); it != faceOf_.end()) return it->second;
    int chosen = -1;
    for (size_t i = 0; i < faces_.size() && chosen < 0; ++i) {
        TTF_Font* font = Font(static_cast<int>(i), px, 0);
        if (font && TTF_GlyphIsProvided32(font, codepoint)) chosen = static_cast<int>(i);
    }
    if (chosen < 0) {  // nobody has it: let the first usable face draw its missing-glyph box
        for (size_t i = 0; i < faces_.size() && chosen < 0; ++i) {
            if (!faces_[i].broken) chosen = static_cast<int>(i);
        }
    }
    faceOf_.emplace(codepoint, chosen);
    return chosen;
}

// The runs are views into the line, so its bytes must outlive them.
std::vector<FontSet::Run> FontSet::Runs(std::string_view line, int px) {
    std::vector<Run> runs;
    size_t pos = 0;
    while (pos < line.size()) {
        size_t start = pos;
        char32_t c = NextCodepoint(line, pos);
        // A combining mark takes the face of the run before it even if another face ranks higher,
        // because the two must be rendered together to combine.
        int face = JoinsPrevious(c) && !runs.empty() ? runs.back().face : FaceFor(c, px);
        if (!runs.empty() && runs.back().face == face) {
            // Stretches the last run up to pos: a run that starts at byte 3 with pos at 9 becomes
            // 6 bytes long.
            runs.back().text = std::string_view(runs.back().text.data(), pos - (runs.back().text.data() - line.data()));
        } else {
            runs.push_back(Run{line.substr(start, pos - start), face});
        }
    }
    return runs;
}

int FontSet::RunWidth(const Run& run, int px) {
    TTF_Font* font = run.face >= 0 ? Font(run.face, px, 0) : nullptr;
    int w = 0, h = 0;
    // SDL_ttf needs a terminated string, which a view into the line is not, hence the copy.
    if (!font || TTF_SizeUTF8(font, std::string(run.text).c_str(), &w, &h) != 0) return 0;
    return w;
}

int FontSet::Width(std::string_view line, int px) {
    int width = 0;
    for (const Run& run : Runs(line, px)) width += RunWidth(run, px);
    return width;
}

const TextBlock& FontSet::Layout(std::string_view utf8, int px, int wrapWidth) {
    // The numbers come first and contain no comma, so different inputs cannot share a key: "Hi" at
    // size 16 and wrap 200 gives "16,200,Hi".
    std::string key = std::to_string(px) + ',' + std::to_string(wrapWidth) + ',';
    key.append(utf8);
    if (const TextBlock* cached = layouts_.Find(key)) return *cached;
    TextBlock block;
    if (Available()) {
        block.lines = WrapText(utf8, static_cast<float>(wrapWidth),
                               [&](std::string_view piece) { return static_cast<float>(Width(piece, px)); });
        TTF_Font* primary = PrimaryFont(px);
        for (const auto& line : block.lines) {
            block.widths.push_back(Width(line, px));
            block.width = std::max(block.width, block.widths.back());
        }
        int lines = static_cast<int>(block.lines.size());
        // Line spacing comes from the primary font even where fallback faces are used: three lines
        // take one font height plus two line skips. Render steps by the same skip.
        block.height = TTF_FontHeight(primary) + (lines - 1) * TTF_FontLineSkip(primary);
    }
    return layouts_.Insert(std::move(key), std::move(block));
}

Vec2 FontSet::Measure(std::string_view utf8, float fontSize, float wrapWidth) {
    if (!(fontSize > 0) || !Available()) return {};
    int px = QuantisedSize(fontSize);
    float ratio = fontSize / static_cast<float>(px);
    // The wrap width is converted to font pixels: size 102 opens at 100, the ratio is 1.02, and a
    // width of 210 wraps at 205. The result is scaled back by the same ratio. The minimum of 1
    // matters because 0 would turn wrapping off.
    int wrap = wrapWidth > 0 ? std::max(1, static_cast<int>(std::floor(wrapWidth / ratio))) : 0;
    const TextBlock& block = Layout(utf8, px, wrap);
    return Vec2{static_cast<float>(block.width), static_cast<float>(block.height)} * ratio;
}

void FontSet::DrawLine(SDL_Surface* target, std::string_view line, int px, int outline, SDL_Color color, int x, int y) {
    int primaryAscent = TTF_FontAscent(PrimaryFont(px));
    for (const Run& run : Runs(line, px)) {
        // Measured without the outline, so that the outline and fill passes advance equally and
        // stay aligned.
        int advance = RunWidth(run, px);
        TTF_Font* font = run.face >= 0 ? Font(run.face, px, outline) : nullptr;
        // An empty or unrenderable run gives no surface.
        if (SDL_Surface* glyphs = font ? TTF_RenderUTF8_Blended(font, std::string(run.text).c_str(), color) : nullptr) {
            // Puts the faces on a common baseline: with a primary ascent of 20 and a fallback
            // ascent of 17, the fallback glyphs move down by 3.
            int baseline = primaryAscent - TTF_FontAscent(Font(run.face, px, 0));
            BlendOver(target, glyphs, x, y + baseline);
            SDL_FreeSurface(glyphs);
        }
        x += advance;
    }
}

// The caller owns the returned surface and must free it.
SDL_Surface* FontSet::Render(const TextBlock& block, int px, const TextStyle& style) {
    if (block.width <= 0 || block.height <= 0) return nullptr;
    int margin = std::max(0, style.outline);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, block.width + 2 * margin, block.height + 2 * margin, 32,
                                                          SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    SDL_FillRect(surface, nullptr, 0);
    TTF_Font* primary = PrimaryFont(px);
    int skip = TTF_FontLineSkip(primary);
    // Every outline first, so that a line's outline never covers the fill of the line above.
    for (int pass = style.outline > 0 ? 0 : 1; pass < 2; ++pass) {
        bool outlinePass = pass == 0;
        for (size_t i = 0; i < block.lines.size(); ++i) {
            // Not negative, as block.width is the largest of the line widths.
            int x = AlignOffset(style.align, block.width - block.widths[i]);
            int y = static_cast<int>(i) * skip;
            if (outlinePass) {
                // Outlined glyph images already reach out by the outline width on each side, so
                // they start at the surface edge while the fill is moved in by the margin.
                DrawLine(surface, block.lines[i], px, style.outline, style.outlineColor, x, y);
            } else {
                DrawLine(surface, block.lines[i], px, 0, style.color, x + margin, y + margin);
            }
        }
    }
    return surface;
}

}  // namespace eng
