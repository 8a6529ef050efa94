/*
 * Loads a sprite, sizes the node from it and draws it. Drawing multiplies the tint's alpha by the
 * node's world alpha and, if the aspect is kept, shrinks the target before the renderer gets it.
 */
#include "engine/Image.h"

#include "engine/App.h"
#include "engine/Sprite.h"

namespace eng {

bool Image::SetSprite(const std::string& path) {
    sprite = App::Get().resources.LoadSprite(path);
    return sprite != nullptr;
}

void Image::SetNativeSize(float factor) {
    if (sprite) size = Vec2{static_cast<float>(sprite->Width()), static_cast<float>(sprite->Height())} * factor;
}

void Image::DrawTinted(Renderer& renderer, Color tint, Rect dst) const {
    tint.a *= WorldAlpha();
    if (tint.a <= 0 || fillAmount <= 0) return;
    if (!sprite) {
        if (drawWhenEmpty) renderer.FillRect(dst, tint);
        return;
    }
    if (preserveAspect && sprite->Height() > 0 && dst.h > 0) {
        float aspect = static_cast<float>(sprite->Width()) / static_cast<float>(sprite->Height());
        // The target is wider than the sprite, so its height decides: 200x100 for a square sprite
        // becomes 100x100, moved right by 50 to stay centred.
        if (dst.w / dst.h > aspect) {
            float w = dst.h * aspect;
            dst.x += (dst.w - w) * 0.5f;
            dst.w = w;
        } else {
            float h = dst.w / aspect;
            dst.y += (dst.h - h) * 0.5f;
            dst.h = h;
        }
    }
    SpriteDraw draw{dst, tint, fillAmount, fillMethod, fillFromEnd, sliceBorder, WorldScale().x};
    renderer.DrawSprite(*sprite, draw);
}

}  // namespace eng
