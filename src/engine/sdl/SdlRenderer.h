#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/LruCache.h"
#include "engine/Renderer.h"
#include "engine/sdl/SoftBlitter.h"

namespace eng {

class DrawList;
class FontSet;

// The renderer over an SDL_Renderer: a window's, or a software one drawing into a surface.
// Sprites become textures on first use (dropped once their sprite is gone); texts are rendered
// once per look and kept in a bounded cache. Opaque pictures are drawn without blending. The
// software renderer would scale every picture on every draw, so there stretched pictures and
// nine-slice panels are scaled once per size and kept, wherever that gives SDL's own pixels;
// when the software renderer's surface is known, those are kept as pixels and SoftBlitter
// draws them straight into it.
class SdlRenderer final : public Renderer {
public:
    // None is owned; all must outlive this object. `target` is the surface a software
    // renderer draws into, if it is one.
    SdlRenderer(SDL_Renderer* renderer, FontSet& fonts, SDL_Surface* target = nullptr);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void DrawSprite(const Sprite& sprite, const SpriteDraw& draw) override;
    void DrawText(std::string_view utf8, const TextDraw& draw) override;
    void FillRect(Rect rect, Color color) override;
    Vec2 MeasureText(std::string_view utf8, float fontSize, float wrapWidth) override;
    void PushClip(Rect rect) override;
    void PopClip() override;

    // Draws a recorded frame; the pictures it shows that have no texture yet are decoded
    // together first, on a few threads.
    void Play(const DrawList& list);
    // A frame went by, drawn (Play ticks itself) or not: textures long unseen may be dropped.
    void Tick();
    // Takes over the pictures' textures of another software renderer, which is about to go
    // (as at a resize), copying their pixels instead of decoding the pictures again.
    void AdoptSprites(const SdlRenderer& from);

private:
    struct TextureDeleter {
        void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
    };
    using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;
    // A texture with a number of its own: scaled copies are found by it, never by an address
    // a later texture may reuse.
    struct Source {
        TexturePtr texture;
        uint64_t id = 0;
        bool opaque = false;
        size_t bytes = 0;
    };
    struct SpriteTexture {
        std::weak_ptr<const Sprite> sprite;
        Source source;
        uint64_t lastDrawn = 0;  // the tick that last drew it
    };
    // A source texture's part scaled to a size, or a nine-slice panel built at a size.
    struct ScaledKey {
        uint64_t id;
        std::array<int, 8> shape;
        bool operator==(const ScaledKey&) const = default;
    };
    struct ScaledKeyHash {
        size_t operator()(const ScaledKey& key) const;
    };
    // Either a texture, or the pixels SoftBlitter draws into the target.
    struct Scaled {
        TexturePtr texture;
        SoftPicture picture;
        size_t bytes = 0;
        uint64_t id = 0;  // names its tinted copies
    };
    // A kept picture prepared with a tint: bullets and glows draw one picture in a few tints.
    struct TintKey {
        uint64_t id;
        std::array<Uint8, 4> modulation;
        SDL_BlendMode mode;
        bool operator==(const TintKey&) const = default;
    };
    struct TintKeyHash {
        size_t operator()(const TintKey& key) const;
    };

    const Source* SourceFor(const Sprite& sprite);
    using SpriteEntry = std::unordered_map<const Sprite*, SpriteTexture>::iterator;
    // Drops a sprite's texture; the entry after it.
    SpriteEntry ForgetSprite(SpriteEntry it);
    // Drops the textures of pictures not drawn for a while once all the textures hold more than
    // a screen needs; a picture drawn again is decoded again.
    void TrimSprites();
    bool HasTexture(const Sprite& sprite) const;
    const Source* TextSourceFor(std::string_view utf8, int px, int wrapWidth, const TextDraw& draw, int outline,
                                float baseAlpha);
    Source MakeSource(SDL_Texture* texture, bool opaque);
    void DrawSliced(const Source& source, const Sprite& sprite, const SpriteDraw& draw);
    void DrawFilled(const Source& source, const SpriteDraw& draw);
    void DrawRadial(SDL_Texture* texture, const SpriteDraw& draw);
    // A copy stretched to dst; in software from the cache of scaled pictures where it may.
    void Copy(const Source& source, const SDL_Rect* src, const SDL_FRect& dst);
    const Scaled* ScaledFor(const Source& source, const SDL_Rect& src, int w, int h);
    const Scaled* SlicedPanelFor(const Source& source, const std::array<SDL_Rect, 9>& srcs,
                                 const std::array<SDL_Rect, 9>& dsts, int w, int h);
    const Scaled* Remember(ScaledKey key, Scaled scaled);
    // What the scaled pictures may hold, by the size of what is drawn into.
    size_t ScaledBudgetBytes() const;
    // Draws into a new texture of the source's format, without blending or tint; read back
    // into pixels where SoftBlitter can draw them.
    Scaled RenderInto(SDL_Texture* source, int w, int h, const std::function<void()>& draw);
    SoftPicture ReadBack(Uint32 format, int w, int h);
    // Whether drawing a picture scaled once to w × h at dst gives the pixels SDL's own scaled draw
    // gives: it scales a clipped picture from a clipped part of its source.
    bool ScalingOnceIsExact(const SDL_FRect& dst, int w, int h) const;
    void CopyScaled(const Scaled& scaled, SDL_Texture* like, float x, float y, int w, int h);
    // Draws kept pixels the way `like` would be drawn, with SDL's clipping and placement.
    void BlitScaled(const Scaled& scaled, SDL_Texture* like, float x, float y);
    const SoftPicture& TintedFor(const Scaled& scaled, SoftBlitter::Look look);
    // The target's part SoftBlitter may draw in.
    SDL_Rect TargetClip() const;
    void ApplyClip();
    // Whether a rectangle reaches into the clip (or the picture, without one).
    bool Visible(const SDL_FRect& rect) const;
    bool ClippedAway() const { return !clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0); }

    SDL_Renderer* renderer_;
    FontSet& fonts_;
    SDL_Surface* target_;
    bool software_ = false;
    uint64_t nextId_ = 1;
    std::unordered_map<const Sprite*, SpriteTexture> sprites_;
    size_t purgeSpritesAt_ = 64;
    size_t spriteBytes_ = 0;
    uint64_t ticks_ = 0;
    LruCache<std::string, Source> texts_{SIZE_MAX};
    size_t textBytes_ = 0;
    LruCache<ScaledKey, Scaled, ScaledKeyHash> scaled_{SIZE_MAX};
    size_t scaledBytes_ = 0;
    LruCache<TintKey, SoftPicture, TintKeyHash> tinted_{512};
    std::vector<SDL_Rect> clips_;
    bool collecting_ = false;  // Play's first pass: only notes the pictures to decode
    std::vector<const Sprite*> toDecode_;
};

}  // namespace eng
