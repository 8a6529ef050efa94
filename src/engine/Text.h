#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/TextFit.h"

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
    // A text too big for the rect is drawn smaller, down to minFontSize, and only then
    // wrapped; a text that still does not fit is drawn on one line as small as it must be
    // (engine/TextFit.h).
    bool shrinkToFit = false;
    float minFontSize = 0;  // layout units; 0: three fifths of fontSize
    float outline = 0;      // layout units
    Color outlineColor = Color::White();

    void Draw(Renderer& renderer) const override;
    // How the text is drawn in the node's world rect, measured as the renderer would.
    TextFit Fitted(const MeasureBlock& measure) const;

private:
    TextBox WorldBox() const;

    // The last fit, kept because a label is drawn every frame and rarely changes.
    struct FitMemo {
        std::string text;
        TextBox box;
        TextFit fit;
    };
    mutable FitMemo memo_;
};

}  // namespace eng
