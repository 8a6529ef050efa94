#include "engine/sdl/SdlRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/sdl/FontSet.h"

namespace eng {

namespace {

Uint8 Channel(float c) { return static_cast<Uint8>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255)); }
SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }
SDL_FRect ToSdl(Rect r) { return {r.x, r.y, r.w, r.h}; }

float AlignOffset(TextAlign align, float free) {
    return align == TextAlign::Left ? 0 : align == TextAlign::Center ? free / 2 : free;
}
float AlignOffset(TextVAlign align, float free) {
    return align == TextVAlign::Top ? 0 : align == TextVAlign::Middle ? free / 2 : free;
}

SDL_Rect PixelRect(Rect r) {
    int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
    int x1 = static_cast<int>(std::lround(r.x + r.w)), y1 = static_cast<int>(std::lround(r.y + r.h));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// A textured rectangle with texture coordinates that need not fall on whole texels, so a fill
// of a tiny stretched sprite moves smoothly. Geometry ignores the texture's colour modulation:
// the tint goes on the vertices.
void DrawQuad(SDL_Renderer* renderer, SDL_Texture* texture, SDL_FRect dst, SDL_FPoint uv0, SDL_FPoint uv1,
              SDL_Color tint) {
    const SDL_Vertex vertices[4] = {
        {{dst.x, dst.y}, tint, {uv0.x, uv0.y}},
        {{dst.x + dst.w, dst.y}, tint, {uv1.x, uv0.y}},
        {{dst.x + dst.w, dst.y + dst.h}, tint, {uv1.x, uv1.y}},
        {{dst.x, dst.y + dst.h}, tint, {uv0.x, uv1.y}},
    };
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer, texture, vertices, 4, kIndices, 6);
}

// A texture of the sprite's pixels, which keep the layout of SDL's RGBA32.
SDL_Texture* TextureOf(SDL_Renderer* renderer, const Sprite& sprite) {
    // SDL only reads the pixels of a surface it makes a texture from.
    void* pixels = const_cast<uint8_t*>(sprite.Pixels().data());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels, sprite.Width(), sprite.Height(), 32,
                                                              sprite.Width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    return texture;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, FontSet& fonts) : renderer_(renderer), fonts_(fonts) {}

SdlRenderer::~SdlRenderer() = default;

SDL_Texture* SdlRenderer::TextureFor(const Sprite& sprite) {
    if (auto it = sprites_.find(&sprite); it != sprites_.end()) {
        // The entry may belong to a dead sprite whose address was reused.
        if (it->second.sprite.lock().get() == &sprite) return it->second.texture.get();
        sprites_.erase(it);
    }
    if (sprites_.size() >= purgeSpritesAt_) {
        std::erase_if(sprites_, [](const auto& entry) { return entry.second.sprite.expired(); });
        purgeSpritesAt_ = std::max<size_t>(64, sprites_.size() * 2);
    }
    TexturePtr texture(TextureOf(renderer_, sprite));
    if (texture) {
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    } else {
        // Kept as a null entry, so a sprite that cannot be uploaded is reported once.
        Log::Warning("cannot make a texture of " + sprite.Name() + ": " + SDL_GetError());
    }
    SDL_Texture* raw = texture.get();
    sprites_[&sprite] = SpriteTexture{sprite.weak_from_this(), std::move(texture)};
    return raw;
}

void SdlRenderer::DrawSprite(const Sprite& sprite, const SpriteDraw& draw) {
    float fill = std::clamp(draw.fillAmount, 0.0f, 1.0f);
    if (ClippedAway() || draw.tint.a <= 0 || fill <= 0 || !Visible(ToSdl(draw.dst))) return;
    SDL_Texture* texture = TextureFor(sprite);
    if (!texture) return;
    SDL_Color tint = ToSdl(draw.tint);
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    if (draw.sliceBorder > 0) {
        DrawSliced(texture, sprite, draw);
    } else if (fill < 1 && draw.fillMethod == FillMethod::Radial360) {
        DrawRadial(texture, draw);
    } else {
        DrawFilled(texture, draw);
    }
}

void SdlRenderer::DrawFilled(SDL_Texture* texture, const SpriteDraw& draw) {
    SDL_FRect dst = ToSdl(draw.dst);
    float fill = std::clamp(draw.fillAmount, 0.0f, 1.0f);
    if (fill >= 1) {
        SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
        return;
    }
    SDL_FPoint uv0{0, 0}, uv1{1, 1};
    if (draw.fillMethod == FillMethod::Horizontal) {
        float shown = dst.w * fill;
        if (draw.fillFromEnd) {
            dst.x += dst.w - shown;
            uv0.x = 1 - fill;
        } else {
            uv1.x = fill;
        }
        dst.w = shown;
    } else {  // vertical: from the bottom, or from the top when filling from the end
        float shown = dst.h * fill;
        if (draw.fillFromEnd) {
            uv1.y = fill;
        } else {
            dst.y += dst.h - shown;
            uv0.y = 1 - fill;
        }
        dst.h = shown;
    }
    DrawQuad(renderer_, texture, dst, uv0, uv1, ToSdl(draw.tint));
}

void SdlRenderer::DrawRadial(SDL_Texture* texture, const SpriteDraw& draw) {
    // Clockwise from 12 o'clock (anticlockwise from the end), over the whole rectangle: the
    // sweep runs along the edges of the square [-1, 1]², whose corners sit at 45° + k·90°.
    float fill = std::clamp(draw.fillAmount, 0.0f, 1.0f);
    float mirror = draw.fillFromEnd ? -1.0f : 1.0f;
    SDL_Color tint = ToSdl(draw.tint);
    Vec2 center = draw.dst.Center();
    auto vertexAt = [&](float px, float py) {
        return SDL_Vertex{
            {center.x + px * draw.dst.w / 2, center.y + py * draw.dst.h / 2}, tint, {(px + 1) / 2, (py + 1) / 2}};
    };
    auto edgeVertex = [&](float degrees) {
        float radians = degrees * static_cast<float>(M_PI) / 180;
        float dx = std::sin(radians) * mirror, dy = -std::cos(radians);
        float m = std::max(std::abs(dx), std::abs(dy));
        return vertexAt(dx / m, dy / m);
    };
    float end = fill * 360;
    std::vector<SDL_Vertex> vertices{vertexAt(0, 0), edgeVertex(0)};
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
        if (corner < end) vertices.push_back(edgeVertex(corner));
    }
    vertices.push_back(edgeVertex(end));
    std::vector<int> indices;
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
    SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void SdlRenderer::DrawSliced(SDL_Texture* texture, const Sprite& sprite, const SpriteDraw& draw) {
    int w = sprite.Width(), h = sprite.Height();
    int b = std::min({static_cast<int>(std::lround(draw.sliceBorder)), w / 2, h / 2});
    float d = std::min({b * draw.sliceScale, draw.dst.w / 2, draw.dst.h / 2});
    const int srcX[4] = {0, b, w - b, w}, srcY[4] = {0, b, h - b, h};
    const Rect& r = draw.dst;
    // Edges snap to whole pixels so the nine pieces abut exactly: no seams, no overlaps.
    auto px = [](float v) { return std::round(v); };
    const float dstX[4] = {px(r.x), px(r.x + d), px(r.x + r.w - d), px(r.x + r.w)};
    const float dstY[4] = {px(r.y), px(r.y + d), px(r.y + r.h - d), px(r.y + r.h)};
    // A partly filled sliced picture shows the filled part of the whole frame, horizontally
    // unless it fills vertically.
    float fill = std::clamp(draw.fillAmount, 0.0f, 1.0f);
    bool clipped = fill < 1;
    if (clipped) {
        Rect shown = r;
        if (draw.fillMethod == FillMethod::Vertical) {
            shown.h = r.h * fill;
            if (!draw.fillFromEnd) shown.y += r.h - shown.h;
        } else {
            shown.w = r.w * fill;
            if (draw.fillFromEnd) shown.x += r.w - shown.w;
        }
        PushClip(shown);
    }
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            SDL_Rect src{srcX[col], srcY[row], srcX[col + 1] - srcX[col], srcY[row + 1] - srcY[row]};
            SDL_FRect dst{dstX[col], dstY[row], dstX[col + 1] - dstX[col], dstY[row + 1] - dstY[row]};
            if (src.w > 0 && src.h > 0 && dst.w > 0 && dst.h > 0 && !ClippedAway()) {
                SDL_RenderCopyF(renderer_, texture, &src, &dst);
            }
        }
    }
    if (clipped) PopClip();
}

void SdlRenderer::FillRect(Rect rect, Color color) {
    if (ClippedAway() || color.a <= 0 || !Visible(ToSdl(rect))) return;
    SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_FRect r = ToSdl(rect);
    SDL_RenderFillRectF(renderer_, &r);
}

SDL_Texture* SdlRenderer::TextTextureFor(std::string_view utf8, int px, int wrapWidth, const TextDraw& draw,
                                         int outline, float baseAlpha) {
    // Alpha goes on at draw time, so a fading text keeps its texture; only the ratio of the
    // outline's alpha to the fill's is part of the look.
    TextStyle style{ToSdl(draw.color.WithAlpha(draw.color.a / baseAlpha)), outline,
                    ToSdl(draw.outlineColor.WithAlpha(draw.outlineColor.a / baseAlpha)), draw.align};
    std::string key;
    key.reserve(utf8.size() + 40);
    for (int v : {px, wrapWidth, outline, static_cast<int>(style.align)}) key.append(std::to_string(v)).push_back(',');
    for (SDL_Color c : {style.color, style.outlineColor}) {
        key.append({static_cast<char>(c.r), static_cast<char>(c.g), static_cast<char>(c.b), static_cast<char>(c.a)});
    }
    key.append(utf8);
    if (const TexturePtr* cached = texts_.Find(key)) return cached->get();

    // A text that draws nothing, or cannot be uploaded, is kept as null so it is tried once.
    TexturePtr texture;
    if (SDL_Surface* surface = fonts_.Render(fonts_.Layout(utf8, px, wrapWidth), px, style)) {
        texture.reset(SDL_CreateTextureFromSurface(renderer_, surface));
        SDL_FreeSurface(surface);
        if (texture) {
            SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
        } else {
            Log::Warning("cannot make a texture of a text: " + std::string(SDL_GetError()));
        }
    }
    return texts_.Insert(std::move(key), std::move(texture)).get();
}

void SdlRenderer::DrawText(std::string_view utf8, const TextDraw& draw) {
    float baseAlpha = std::max(draw.color.a, draw.outline > 0 ? draw.outlineColor.a : 0.0f);
    if (utf8.empty() || ClippedAway() || baseAlpha <= 0 || !(draw.fontSize > 0)) return;
    if (!fonts_.Available()) return;
    int px = FontSet::QuantisedSize(draw.fontSize);
    float ratio = draw.fontSize / static_cast<float>(px);
    int wrapWidth = draw.wrap ? std::max(1, static_cast<int>(std::floor(draw.box.w / ratio))) : 0;
    int outline = draw.outline > 0 ? std::max(1, static_cast<int>(std::lround(draw.outline / ratio))) : 0;
    const TextBlock& block = fonts_.Layout(utf8, px, wrapWidth);
    float x = draw.box.x + AlignOffset(draw.align, draw.box.w - block.width * ratio);
    float y = draw.box.y + AlignOffset(draw.valign, draw.box.h - block.height * ratio);
    float margin = outline * ratio;  // the texture holds the outline around the block
    // Whole pixels keep unscaled glyphs sharp.
    SDL_FRect dst{std::round(x - margin), std::round(y - margin), block.width * ratio + 2 * margin,
                  block.height * ratio + 2 * margin};
    if (!Visible(dst)) return;  // before rendering it: a long scrolled list stays cheap
    SDL_Texture* texture = TextTextureFor(utf8, px, wrapWidth, draw, outline, baseAlpha);
    if (!texture) return;
    SDL_SetTextureAlphaMod(texture, Channel(baseAlpha));
    SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
}

Vec2 SdlRenderer::MeasureText(std::string_view utf8, float fontSize, float wrapWidth) {
    if (!(fontSize > 0) || !fonts_.Available()) return {};
    int px = FontSet::QuantisedSize(fontSize);
    float ratio = fontSize / static_cast<float>(px);
    int wrap = wrapWidth > 0 ? std::max(1, static_cast<int>(std::floor(wrapWidth / ratio))) : 0;
    const TextBlock& block = fonts_.Layout(utf8, px, wrap);
    return Vec2{static_cast<float>(block.width), static_cast<float>(block.height)} * ratio;
}

bool SdlRenderer::Visible(const SDL_FRect& r) const {
    if (r.w <= 0 || r.h <= 0) return false;
    SDL_Rect bounds{0, 0, 0, 0};
    if (clips_.empty()) {
        SDL_GetRendererOutputSize(renderer_, &bounds.w, &bounds.h);
    } else {
        bounds = clips_.back();
    }
    return r.x < bounds.x + bounds.w && r.y < bounds.y + bounds.h && r.x + r.w > bounds.x && r.y + r.h > bounds.y;
}

void SdlRenderer::PushClip(Rect rect) {
    SDL_Rect r = PixelRect(rect);
    clips_.push_back(clips_.empty() ? r : Intersect(clips_.back(), r));
    ApplyClip();
}

void SdlRenderer::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
    ApplyClip();
}

void SdlRenderer::ApplyClip() {
    // An empty clip is not handed to SDL (some backends read it as "no clip"): ClippedAway()
    // skips the drawing instead.
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
    } else if (!ClippedAway()) {
        SDL_RenderSetClipRect(renderer_, &clips_.back());
    }
}

}  // namespace eng
