#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/Renderer.h"

namespace eng {

// A text label drawn in the node's rect, in UTF-8, with the CJK-capable font.
class Text : public Node {
    ENG_CLONEABLE(Text)
public:
    explicit Text(std::string name = "Text") : Node(std::move(name)) {}

    std::string text;
    float fontSize = 48;  // layout units
    Color color = Color::Black();
    TextAlign align = TextAlign::Center;
    TextVAlign valign = TextVAlign::Middle;
    bool wrap = false;
    // A line wider than the rect is drawn smaller until it fits (titles of any length).
    bool fitWidth = false;
    float outline = 0;  // layout units
    Color outlineColor = Color::White();

    void Draw(Renderer& renderer) const override;
};

}  // namespace eng
