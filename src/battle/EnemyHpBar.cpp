/*
 * Draws a bar in layers, back first, then the emblem or mark, then the fill, all placed from one
 * centre and one world scale. Load and SetAttribute fetch the sprites beforehand, so Draw itself
 * loads nothing. A back or fill without a sprite is drawn as a plain rectangle.
 */
#include "battle/EnemyHpBar.h"

#include <string>

#include "app/AttributeMark.h"
#include "engine/App.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"

namespace {
constexpr float kFrame = 3;  // layout units of frame around the fill
constexpr float kSliceBorder = 18;
const eng::Color kBackColor = eng::Color::Rgb(0x2a2030, 0.75f);
constexpr float kEmblemSize = 44;  // layout units
// The shape mark stands in for the emblem, whose round outline is the same for every attribute.
constexpr float kMarkSize = 56;

// A square of the given side at the bar's left end, a little past it.
eng::Rect EmblemRect(const eng::Rect& back, eng::Vec2 centre, float side) {
    // Six tenths of the side stick out to the left and four tenths overlap the bar: a side of 44
    // puts 26.4 outside and 17.6 over it.
    return {back.x - side * 0.6f, centre.y - side * 0.5f, side, side};
}
}  // namespace

void EnemyHpBar::Load() {
    eng::Resources& resources = eng::App::Get().resources;
    backSprite = resources.LoadSprite("UI/bar_back");
    fillSprite = resources.LoadSprite("UI/bar_fill");
}

void EnemyHpBar::SetAttribute(int attribute) {
    this->attribute = attribute;
    attributeSprite = eng::App::Get().resources.LoadSprite("UI/icon_attr" + std::to_string(attribute));
}

void EnemyHpBar::Draw(eng::Renderer& renderer, eng::Vec2 centre, eng::Vec2 worldScale, eng::Vec2 barSize,
                      float alpha) const {
    // The frame is added on both sides before scaling, so it grows with the bar: 100 by 10 becomes
    // 106 by 16 at scale 1.
    const eng::Vec2 outer = (barSize + eng::Vec2{2 * kFrame, 2 * kFrame}) * worldScale;
    const eng::Rect back{centre.x - outer.x * 0.5f, centre.y - outer.y * 0.5f, outer.x, outer.y};
    const eng::Color backTint = kBackColor.WithAlpha(kBackColor.a * alpha);
    if (backSprite) {
        renderer.DrawSprite(*backSprite,
                            {back, backTint, 1, eng::FillMethod::Horizontal, false, kSliceBorder, worldScale.x});
    } else {
        renderer.FillRect(back, backTint);
    }
    // Asked on each draw, so switching the marks takes effect without another SetAttribute.
    if (AttributeMark::Shown()) {
        AttributeMark::Draw(renderer, attribute, EmblemRect(back, centre, kMarkSize * worldScale.x), alpha);
    } else if (attributeSprite) {
        renderer.DrawSprite(*attributeSprite, {EmblemRect(back, centre, kEmblemSize * worldScale.x),
                                               eng::Color::White().WithAlpha(alpha)});
    }
    // An empty bar keeps its back and emblem; only the fill is left out.
    if (scale.x <= 0) return;
    const eng::Vec2 inner = barSize * worldScale;
    // The left edge comes from the full width and only the width is scaled, so at 0.25 a bar 100
    // wide fills its leftmost 25.
    const eng::Rect fill{centre.x - inner.x * 0.5f, centre.y - inner.y * 0.5f, inner.x * scale.x, inner.y * scale.y};
    const eng::Color tint = color.WithAlpha(color.a * alpha);
    if (fillSprite) {
        renderer.DrawSprite(*fillSprite,
                            {fill, tint, 1, eng::FillMethod::Horizontal, false, kSliceBorder, worldScale.x});
    } else {
        renderer.FillRect(fill, tint);
    }
}
