#include "engine/sdl/SdlRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/DrawList.h"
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

// A streaming texture holding a copy of the pixels; null if it cannot be made.
SDL_Texture* StreamingTexture(SDL_Renderer* renderer, Uint32 format, int w, int h, const void* pixels, int pitch) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (texture && SDL_UpdateTexture(texture, nullptr, pixels, pitch) != 0) {
        SDL_DestroyTexture(texture);
        texture = nullptr;
    }
    return texture;
}

// A texture of another software renderer's streaming texture: the same pixels, no decoding.
SDL_Texture* CopyOf(SDL_Renderer* renderer, SDL_Texture* from) {
    Uint32 format = 0;
    int w = 0, h = 0, pitch = 0;
    void* pixels = nullptr;
    if (SDL_QueryTexture(from, &format, nullptr, &w, &h) != 0 || SDL_LockTexture(from, nullptr, &pixels, &pitch) != 0) {
        return nullptr;
    }
    SDL_Texture* texture = StreamingTexture(renderer, format, w, h, pixels, pitch);
    SDL_UnlockTexture(from);
    return texture;
}

// A texture of the sprite's pixels, which keep the layout of SDL's RGBA32. In software it is a
// streaming one, whose pixels can be read, so a renderer for a new size takes it over (CopyOf)
// rather than decoding the picture again.
SDL_Texture* TextureOf(SDL_Renderer* renderer, const Sprite& sprite, bool software) {
    SDL_Texture* texture = nullptr;
    sprite.LendPixels([&](const std::vector<uint8_t>& rgba) {
        if (software) {
            texture = StreamingTexture(renderer, SDL_PIXELFORMAT_RGBA32, sprite.Width(), sprite.Height(), rgba.data(),
                                       sprite.Width() * 4);
            return;
        }
        // SDL only reads the pixels of a surface it makes a texture from.
        void* pixels = const_cast<uint8_t*>(rgba.data());
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels, sprite.Width(), sprite.Height(), 32,
                                                                  sprite.Width() * 4, SDL_PIXELFORMAT_RGBA32);
        if (!surface) return;
        texture = SDL_CreateTextureFromSurface(renderer, surface);
        SDL_FreeSurface(surface);
    });
    return texture;
}

bool IsSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

bool Inside(const SDL_Rect& inner, const SDL_Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// Scaled pictures kept by the software renderer: eight screens' worth, which holds a busy
// battle's (it draws some six screens of pictures, many of them the same), within bounds. A
// typed line leaves a scaled text per letter, so a budget beyond what a screen needs only grows
// the process.
constexpr size_t kScaledScreens = 8;
constexpr size_t kScaledMinBytes = 16u << 20;
constexpr size_t kScaledMaxBytes = 96u << 20;
constexpr size_t kScaledMaxEntries = 2048;
// Pictures' textures: one drawn in the last five seconds is never dropped. Within the rest
// size (Home with its panels, a crowded battle) none goes, so reopening a panel decodes
// nothing; past it, as after the title's wall of characters, every one unseen that long goes.
constexpr size_t kSpriteRestBytes = 32u << 20;
constexpr uint64_t kSpriteKeepTicks = 36 * 5;
// Texts kept: a screen's worth, in bytes too, since a typed line leaves one text per letter
// and a long page of terms is megabytes.
constexpr size_t kTextBudgetBytes = 16u << 20;
constexpr size_t kTextMaxEntries = 512;
// Tinted copies are kept of small pictures only, at most 512 of 64 KB.
constexpr int kTintedMaxPixels = 128 * 128;

size_t BytesOf(SDL_Texture* texture) {
    int w = 0, h = 0;
    if (!texture || SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0) return 0;
    return static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
}

// Drops the least recently used entries until the cache is within both of its limits.
template <class Cache>
void Trim(Cache& cache, size_t& bytes, size_t budgetBytes, size_t maxEntries) {
    while (cache.Size() > 0 && (bytes > budgetBytes || cache.Size() > maxEntries)) {
        bytes -= cache.LeastRecent()->bytes;
        cache.DropLeastRecent();
    }
}

}  // namespace

size_t SdlRenderer::TintKeyHash::operator()(const TintKey& key) const {
    size_t h = std::hash<uint64_t>()(key.id);
    for (Uint8 v : key.modulation) h = h * 131 + v;
    return h * 7 + static_cast<size_t>(key.mode);
}

size_t SdlRenderer::ScaledKeyHash::operator()(const ScaledKey& key) const {
    size_t h = std::hash<uint64_t>()(key.id);
    for (int v : key.shape) h = h * 1000003u ^ std::hash<int>()(v);
    return h;
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, FontSet& fonts, SDL_Surface* target)
    : renderer_(renderer), fonts_(fonts), target_(target), software_(IsSoftware(renderer)) {}

SdlRenderer::~SdlRenderer() = default;

SdlRenderer::Source SdlRenderer::MakeSource(SDL_Texture* texture, bool opaque) {
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    return Source{TexturePtr(texture), nextId_++, opaque, BytesOf(texture)};
}

bool SdlRenderer::HasTexture(const Sprite& sprite) const {
    auto it = sprites_.find(&sprite);
    return it != sprites_.end() && it->second.sprite.lock().get() == &sprite;
}

const SdlRenderer::Source* SdlRenderer::SourceFor(const Sprite& sprite) {
    if (auto it = sprites_.find(&sprite); it != sprites_.end()) {
        // The entry may belong to a dead sprite whose address was reused.
        if (it->second.sprite.lock().get() == &sprite) {
            it->second.lastDrawn = ticks_;
            return it->second.source.texture ? &it->second.source : nullptr;
        }
        ForgetSprite(it);
    }
    if (sprites_.size() >= purgeSpritesAt_) {
        for (auto it = sprites_.begin(); it != sprites_.end();) {
            it = it->second.sprite.expired() ? ForgetSprite(it) : std::next(it);
        }
        purgeSpritesAt_ = std::max<size_t>(64, sprites_.size() * 2);
    }
    SDL_Texture* texture = TextureOf(renderer_, sprite, software_);
    // Kept as a null entry, so a sprite that cannot be uploaded is reported once.
    if (!texture) Log::Warning("cannot make a texture of " + sprite.Name() + ": " + SDL_GetError());
    auto& entry = sprites_[&sprite] =
        SpriteTexture{sprite.weak_from_this(), MakeSource(texture, sprite.Opaque()), ticks_};
    spriteBytes_ += entry.source.bytes;
    return texture ? &entry.source : nullptr;
}

SdlRenderer::SpriteEntry SdlRenderer::ForgetSprite(SpriteEntry it) {
    spriteBytes_ -= it->second.source.bytes;
    return sprites_.erase(it);
}

void SdlRenderer::AdoptSprites(const SdlRenderer& from) {
    if (!software_ || !from.software_) return;
    ticks_ = from.ticks_;
    for (const auto& [sprite, entry] : from.sprites_) {
        if (entry.sprite.expired() || !entry.source.texture) continue;
        SDL_Texture* texture = CopyOf(renderer_, entry.source.texture.get());
        if (!texture) continue;  // made again from the picture when drawn
        auto& adopted = sprites_[sprite] =
            SpriteTexture{entry.sprite, MakeSource(texture, entry.source.opaque), entry.lastDrawn};
        spriteBytes_ += adopted.source.bytes;
    }
}

void SdlRenderer::TrimSprites() {
    if (spriteBytes_ <= kSpriteRestBytes) return;
    for (auto it = sprites_.begin(); it != sprites_.end();) {
        it = it->second.lastDrawn + kSpriteKeepTicks < ticks_ ? ForgetSprite(it) : std::next(it);
    }
}

void SdlRenderer::Tick() {
    ++ticks_;
    TrimSprites();
}

void SdlRenderer::Play(const DrawList& list) {
    Tick();
    collecting_ = true;
    list.Replay(*this);
    collecting_ = false;
    std::sort(toDecode_.begin(), toDecode_.end());
    toDecode_.erase(std::unique(toDecode_.begin(), toDecode_.end()), toDecode_.end());
    Sprite::DecodeAll(toDecode_);
    toDecode_.clear();
    list.Replay(*this);
}

void SdlRenderer::DrawSprite(const Sprite& sprite, const SpriteDraw& draw) {
    float fill = std::clamp(draw.fillAmount, 0.0f, 1.0f);
    if (ClippedAway() || draw.tint.a <= 0 || fill <= 0 || !Visible(ToSdl(draw.dst))) return;
    if (collecting_) {
        if (!HasTexture(sprite)) toDecode_.push_back(&sprite);
        return;
    }
    const Source* source = SourceFor(sprite);
    if (!source) return;
    SDL_Texture* texture = source->texture.get();
    SDL_Color tint = ToSdl(draw.tint);
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    // An opaque picture at full alpha covers what lies below: blending would change nothing.
    bool opaque = source->opaque && tint.a == 255 && draw.sliceBorder <= 0;
    SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (draw.sliceBorder > 0) {
        DrawSliced(*source, sprite, draw);
    } else if (fill < 1 && draw.fillMethod == FillMethod::Radial360) {
        DrawRadial(texture, draw);
    } else {
        DrawFilled(*source, draw);
    }
}

bool SdlRenderer::ScalingOnceIsExact(const SDL_FRect& dst, int w, int h) const {
    // SDL places a copy at the truncated corner. One that leaves the surface it scales whole
    // and then clips, as here; inside the surface it scales only the part within the clip.
    SDL_Rect at{static_cast<int>(dst.x), static_cast<int>(dst.y), w, h};
    SDL_Rect surface{0, 0, 0, 0};
    SDL_GetRendererOutputSize(renderer_, &surface.w, &surface.h);
    return !Inside(at, surface) || clips_.empty() || Inside(at, clips_.back());
}

void SdlRenderer::Copy(const Source& source, const SDL_Rect* src, const SDL_FRect& dst) {
    SDL_Texture* texture = source.texture.get();
    if (software_) {
        SDL_Rect part{0, 0, 0, 0};
        if (src) {
            part = *src;
        } else {
            SDL_QueryTexture(texture, nullptr, nullptr, &part.w, &part.h);
        }
        int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
        // An unscaled copy is only worth keeping as pixels SoftBlitter draws.
        bool unscaled = w == part.w && h == part.h;
        if (w > 0 && h > 0 && (unscaled ? target_ != nullptr : ScalingOnceIsExact(dst, w, h))) {
            if (const Scaled* scaled = ScaledFor(source, part, w, h)) {
                CopyScaled(*scaled, texture, dst.x, dst.y, w, h);
                return;
            }
        }
    }
    SDL_RenderCopyF(renderer_, texture, src, &dst);
}

void SdlRenderer::CopyScaled(const Scaled& scaled, SDL_Texture* like, float x, float y, int w, int h) {
    if (!scaled.picture.pixels.empty()) {
        BlitScaled(scaled, like, x, y);
        return;
    }
    // The scaled picture is drawn the way its source would have been.
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureColorMod(like, &r, &g, &b);
    SDL_GetTextureAlphaMod(like, &a);
    SDL_GetTextureBlendMode(like, &mode);
    SDL_Texture* texture = scaled.texture.get();
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    SDL_SetTextureBlendMode(texture, mode);
    SDL_FRect at{x, y, static_cast<float>(w), static_cast<float>(h)};
    SDL_RenderCopyF(renderer_, texture, nullptr, &at);
}

void SdlRenderer::BlitScaled(const Scaled& scaled, SDL_Texture* like, float x, float y) {
    SoftBlitter::Look look;
    SDL_Color& m = look.modulation;
    SDL_GetTextureColorMod(like, &m.r, &m.g, &m.b);
    SDL_GetTextureAlphaMod(like, &m.a);
    SDL_GetTextureBlendMode(like, &look.mode);
    const SoftPicture* picture = &scaled.picture;
    if (look.Modulated() && picture->w * picture->h <= kTintedMaxPixels) {
        picture = &TintedFor(scaled, look);
        m = {255, 255, 255, 255};
    }
    // What SDL has queued goes first; it too places a copy at the truncated corner.
    SDL_RenderFlush(renderer_);
    SoftBlitter::Draw(*picture, target_, {static_cast<int>(x), static_cast<int>(y)}, TargetClip(), look);
}

const SoftPicture& SdlRenderer::TintedFor(const Scaled& scaled, SoftBlitter::Look look) {
    const SDL_Color& m = look.modulation;
    TintKey key{scaled.id, {m.r, m.g, m.b, m.a}, look.mode};
    if (const SoftPicture* found = tinted_.Find(key)) return *found;
    return tinted_.Insert(key, SoftBlitter::Prepared(scaled.picture, look));
}

SDL_Rect SdlRenderer::TargetClip() const {
    SDL_Rect clip{0, 0, target_->w, target_->h};
    return clips_.empty() ? clip : Intersect(clip, clips_.back());
}

size_t SdlRenderer::ScaledBudgetBytes() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const size_t screen = static_cast<size_t>(std::max(w, 0)) * static_cast<size_t>(std::max(h, 0)) * 4;
    return std::clamp(kScaledScreens * screen, kScaledMinBytes, kScaledMaxBytes);
}

SoftPicture SdlRenderer::ReadBack(Uint32 format, int w, int h) {
    SoftPicture picture{std::vector<uint32_t>(static_cast<size_t>(w) * h), w, h, format};
    if (SDL_RenderReadPixels(renderer_, nullptr, format, picture.pixels.data(), w * 4) != 0) picture.pixels.clear();
    return picture;
}

SdlRenderer::Scaled SdlRenderer::RenderInto(SDL_Texture* source, int w, int h, const std::function<void()>& draw) {
    Uint32 format = 0;
    SDL_QueryTexture(source, &format, nullptr, nullptr, nullptr);
    TexturePtr target(SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, w, h));
    if (!target) return {};
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureColorMod(source, &r, &g, &b);
    SDL_GetTextureAlphaMod(source, &a);
    SDL_GetTextureBlendMode(source, &mode);
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetRenderTarget(renderer_, target.get());
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    draw();
    Scaled scaled{nullptr, {}, static_cast<size_t>(w) * h * 4};
    if (SoftBlitter::Supports(format, target_)) scaled.picture = ReadBack(format, w, h);
    if (scaled.picture.pixels.empty()) scaled.texture = std::move(target);
    SDL_SetRenderTarget(renderer_, nullptr);
    ApplyClip();
    SDL_SetTextureColorMod(source, r, g, b);
    SDL_SetTextureAlphaMod(source, a);
    SDL_SetTextureBlendMode(source, mode);
    return scaled;
}

const SdlRenderer::Scaled* SdlRenderer::Remember(ScaledKey key, Scaled scaled) {
    if (!scaled.texture && scaled.picture.pixels.empty()) return nullptr;
    scaled.id = nextId_++;
    scaledBytes_ += scaled.bytes;
    Trim(scaled_, scaledBytes_, ScaledBudgetBytes(), kScaledMaxEntries - 1);
    return &scaled_.Insert(key, std::move(scaled));
}

const SdlRenderer::Scaled* SdlRenderer::ScaledFor(const Source& source, const SDL_Rect& src, int w, int h) {
    ScaledKey key{source.id, {src.x, src.y, src.w, src.h, w, h, 0, 0}};
    if (const Scaled* found = scaled_.Find(key)) return found;
    SDL_Texture* texture = source.texture.get();
    return Remember(key, RenderInto(texture, w, h, [&] { SDL_RenderCopy(renderer_, texture, &src, nullptr); }));
}

void SdlRenderer::DrawFilled(const Source& source, const SpriteDraw& draw) {
    SDL_Texture* texture = source.texture.get();
    SDL_FRect dst = ToSdl(draw.dst);
    float fill = std::clamp(draw.fillAmount, 0.0f, 1.0f);
    if (fill >= 1) {
        Copy(source, nullptr, dst);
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

void SdlRenderer::DrawSliced(const Source& source, const Sprite& sprite, const SpriteDraw& draw) {
    int w = sprite.Width(), h = sprite.Height();
    int b = std::min({static_cast<int>(std::lround(draw.sliceBorder)), w / 2, h / 2});
    float d = std::min({b * draw.sliceScale, draw.dst.w / 2, draw.dst.h / 2});
    const int srcX[4] = {0, b, w - b, w}, srcY[4] = {0, b, h - b, h};
    const Rect& r = draw.dst;
    // Edges snap to whole pixels so the nine pieces abut exactly: no seams, no overlaps.
    auto px = [](float v) { return static_cast<int>(std::round(v)); };
    const int dstX[4] = {px(r.x), px(r.x + d), px(r.x + r.w - d), px(r.x + r.w)};
    const int dstY[4] = {px(r.y), px(r.y + d), px(r.y + r.h - d), px(r.y + r.h)};
    std::array<SDL_Rect, 9> srcs, dsts;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            srcs[row * 3 + col] = {srcX[col], srcY[row], srcX[col + 1] - srcX[col], srcY[row + 1] - srcY[row]};
            dsts[row * 3 + col] = {dstX[col], dstY[row], dstX[col + 1] - dstX[col], dstY[row + 1] - dstY[row]};
        }
    }
    // A partly filled sliced picture shows the filled part of the whole frame, horizontally
    // unless it fills vertically.
    float fill = std::clamp(draw.fillAmount, 0.0f, 1.0f);
    bool clipped = fill < 1;
    const SDL_Rect panel{dstX[0], dstY[0], dstX[3] - dstX[0], dstY[3] - dstY[0]};
    if (software_ && !clipped && panel.w > 0 && panel.h > 0 && (clips_.empty() || Inside(panel, clips_.back()))) {
        if (const Scaled* built = SlicedPanelFor(source, srcs, dsts, panel.w, panel.h)) {
            CopyScaled(*built, source.texture.get(), static_cast<float>(panel.x), static_cast<float>(panel.y), panel.w,
                       panel.h);
            return;
        }
    }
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
    for (size_t i = 0; i < srcs.size(); ++i) {
        const SDL_Rect& src = srcs[i];
        SDL_FRect dst{static_cast<float>(dsts[i].x), static_cast<float>(dsts[i].y), static_cast<float>(dsts[i].w),
                      static_cast<float>(dsts[i].h)};
        if (src.w > 0 && src.h > 0 && dst.w > 0 && dst.h > 0 && !ClippedAway()) Copy(source, &src, dst);
    }
    if (clipped) PopClip();
}

const SdlRenderer::Scaled* SdlRenderer::SlicedPanelFor(const Source& source, const std::array<SDL_Rect, 9>& srcs,
                                                       const std::array<SDL_Rect, 9>& dsts, int w, int h) {
    // The panel's shape: the border and where its inner edges fall.
    const SDL_Rect& corner = dsts[0];
    const SDL_Rect& centre = dsts[4];
    ScaledKey key{source.id, {srcs[0].w, srcs[0].h, corner.w, corner.h, centre.w, centre.h, w, -h}};
    if (const Scaled* found = scaled_.Find(key)) return found;
    SDL_Texture* texture = source.texture.get();
    Scaled built = RenderInto(texture, w, h, [&] {
        for (size_t i = 0; i < srcs.size(); ++i) {
            SDL_Rect at{dsts[i].x - dsts[0].x, dsts[i].y - dsts[0].y, dsts[i].w, dsts[i].h};
            if (srcs[i].w > 0 && srcs[i].h > 0 && at.w > 0 && at.h > 0)
                SDL_RenderCopy(renderer_, texture, &srcs[i], &at);
        }
    });
    return Remember(key, std::move(built));
}

void SdlRenderer::FillRect(Rect rect, Color color) {
    if (collecting_ || ClippedAway() || color.a <= 0 || !Visible(ToSdl(rect))) return;
    SDL_Color c = ToSdl(color);
    if (target_ && SoftBlitter::Supports(SDL_PIXELFORMAT_ABGR8888, target_)) {
        SDL_RenderFlush(renderer_);
        SoftBlitter::Fill(target_, ToSdl(rect), TargetClip(), c);
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_FRect r = ToSdl(rect);
    SDL_RenderFillRectF(renderer_, &r);
}

const SdlRenderer::Source* SdlRenderer::TextSourceFor(std::string_view utf8, int px, int wrapWidth,
                                                      const TextDraw& draw, int outline, float baseAlpha) {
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
    if (const Source* cached = texts_.Find(key)) return cached->texture ? cached : nullptr;

    // A text that draws nothing, or cannot be uploaded, is kept as null so it is tried once.
    SDL_Texture* texture = nullptr;
    if (SDL_Surface* surface = fonts_.Render(fonts_.Layout(utf8, px, wrapWidth), px, style)) {
        texture = SDL_CreateTextureFromSurface(renderer_, surface);
        SDL_FreeSurface(surface);
        if (!texture) Log::Warning("cannot make a texture of a text: " + std::string(SDL_GetError()));
    }
    Source made = MakeSource(texture, false);
    textBytes_ += made.bytes;
    Trim(texts_, textBytes_, kTextBudgetBytes, kTextMaxEntries - 1);
    const Source& source = texts_.Insert(std::move(key), std::move(made));
    return texture ? &source : nullptr;
}

void SdlRenderer::DrawText(std::string_view utf8, const TextDraw& draw) {
    float baseAlpha = std::max(draw.color.a, draw.outline > 0 ? draw.outlineColor.a : 0.0f);
    if (collecting_ || utf8.empty() || ClippedAway() || baseAlpha <= 0 || !(draw.fontSize > 0)) return;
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
    const Source* source = TextSourceFor(utf8, px, wrapWidth, draw, outline, baseAlpha);
    if (!source) return;
    SDL_SetTextureAlphaMod(source->texture.get(), Channel(baseAlpha));
    Copy(*source, nullptr, dst);
}

Vec2 SdlRenderer::MeasureText(std::string_view utf8, float fontSize, float wrapWidth) {
    return fonts_.Measure(utf8, fontSize, wrapWidth);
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
