#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/LruCache.h"
#include "engine/Renderer.h"

namespace eng {

class FontSet;

// The renderer over an SDL_Renderer: a window's, or a software one drawing into a surface.
// Sprites become textures on first use (dropped once their sprite is gone); texts are rendered
// once per look and kept in a bounded cache.
class SdlRenderer final : public Renderer {
public:
    // Neither is owned; both must outlive this object.
    SdlRenderer(SDL_Renderer* renderer, FontSet& fonts);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void DrawSprite(const Sprite& sprite, const SpriteDraw& draw) override;
    void DrawText(std::string_view utf8, const TextDraw& draw) override;
    void FillRect(Rect rect, Color color) override;
    Vec2 MeasureText(std::string_view utf8, float fontSize, float wrapWidth) override;

protected:
    void PushClip(Rect rect) override;
    void PopClip() override;

private:
    struct TextureDeleter {
        void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
    };
    using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;
    struct SpriteTexture {
        std::weak_ptr<const Sprite> sprite;
        TexturePtr texture;
    };
    SDL_Texture* TextureFor(const Sprite& sprite);
    SDL_Texture* TextTextureFor(std::string_view utf8, int px, int wrapWidth, const TextDraw& draw, int outline,
                                float baseAlpha);
    void DrawSliced(SDL_Texture* texture, const Sprite& sprite, const SpriteDraw& draw);
    void DrawFilled(SDL_Texture* texture, const SpriteDraw& draw);
    void DrawRadial(SDL_Texture* texture, const SpriteDraw& draw);
    void ApplyClip();
    // Whether a rectangle reaches into the clip (or the picture, without one).
    bool Visible(const SDL_FRect& rect) const;
    bool ClippedAway() const { return !clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0); }

    SDL_Renderer* renderer_;
    FontSet& fonts_;
    std::unordered_map<const Sprite*, SpriteTexture> sprites_;
    size_t purgeSpritesAt_ = 64;
    LruCache<std::string, TexturePtr> texts_{512};
    std::vector<SDL_Rect> clips_;
};

}  // namespace eng
