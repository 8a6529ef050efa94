#pragma once

#include <memory>

#include "engine/Math.h"

namespace eng {
class Renderer;
class Sprite;
}  // namespace eng

// An enemy's hit-point bar, drawn by the enemy itself rather than as nodes of its own: a
// crowd of enemies is the battle's busiest frame. The fill is tinted by the attribute and
// anchored at its left end, so its horizontal scale shows the remaining rate; the attribute's
// emblem sits at its left end (its shape mark, while the marks are shown).
struct EnemyHpBar {
    eng::Vec2 scale{1, 1};
    eng::Color color = eng::Color::White();
    std::shared_ptr<eng::Sprite> backSprite;
    std::shared_ptr<eng::Sprite> fillSprite;
    std::shared_ptr<eng::Sprite> attributeSprite;
    int attribute = -1;

    // Loads the bar's pictures.
    void Load();
    // Shows the emblem of an attribute (0..4).
    void SetAttribute(int attribute);
    // Draws the bar centred at a world position, at a world scale of its layout size.
    void Draw(eng::Renderer& renderer, eng::Vec2 centre, eng::Vec2 worldScale, eng::Vec2 barSize, float alpha) const;
};
