#pragma once

#include <memory>
#include <string>

#include "engine/Node.h"
#include "engine/Renderer.h"

namespace eng {

class Sprite;

// A picture with a tint and a fill amount. Without a sprite it draws a plain rectangle of its
// tint, unless `drawWhenEmpty` is off.
class Image : public Node {
    ENG_CLONEABLE(Image)
public:
    explicit Image(std::string name = "Image") : Node(std::move(name)) {}

    std::shared_ptr<Sprite> sprite;
    Color color;
    float fillAmount = 1;
    FillMethod fillMethod = FillMethod::Horizontal;
    bool fillFromEnd = false;
    float sliceBorder = 0;  // nine-slice border in sprite pixels, 0 for a plain stretch
    bool drawWhenEmpty = false;
    bool preserveAspect = false;

    // Loads the sprite by resource path; false (and no sprite) if it is missing.
    bool SetSprite(const std::string& path);
    void SetSprite(std::shared_ptr<Sprite> s) { sprite = std::move(s); }
    // Sizes the node to the sprite's pixel size times a factor.
    void SetNativeSize(float factor = 1);

    void Draw(Renderer& renderer) const override { DrawTinted(renderer, color); }

protected:
    void DrawTinted(Renderer& renderer, Color tint) const { DrawTinted(renderer, tint, WorldRect()); }
    void DrawTinted(Renderer& renderer, Color tint, Rect dst) const;
};

}  // namespace eng
