#pragma once

#include <string_view>

#include "engine/Math.h"

namespace eng {

class Node;
class Sprite;

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

// How much of an image is shown (cool-down and progress bars).
enum class FillMethod { Horizontal, Vertical, Radial360 };

struct SpriteDraw {
    Rect dst;  // world pixels
    Color tint;
    float fillAmount = 1;  // 0..1
    FillMethod fillMethod = FillMethod::Horizontal;
    bool fillFromEnd = false;  // fill from the right (or top) instead of left (or bottom)
    float sliceBorder = 0;     // >0: nine-slice with this border in sprite pixels
    float sliceScale = 1;      // world pixels per sprite pixel for the border

    bool operator==(const SpriteDraw&) const = default;
};

struct TextDraw {
    Rect box;             // world pixels
    float fontSize = 32;  // world pixels
    Color color;
    TextAlign align = TextAlign::Center;
    TextVAlign valign = TextVAlign::Middle;
    bool wrap = false;
    float outline = 0;  // world pixels; 0 for none
    Color outlineColor = Color::Black();

    bool operator==(const TextDraw&) const = default;
};

// Draws primitives in world pixels. Nodes call it from Draw(); the renderer walks the tree.
class Renderer {
public:
    virtual ~Renderer() = default;

    virtual void DrawSprite(const Sprite& sprite, const SpriteDraw& draw) = 0;
    virtual void DrawText(std::string_view utf8, const TextDraw& draw) = 0;
    virtual void FillRect(Rect rect, Color color) = 0;
    // Size in world pixels of the text laid out as it would be drawn.
    virtual Vec2 MeasureText(std::string_view utf8, float fontSize, float wrapWidth) = 0;

    // Draws every active node of the tree, parents below their children, siblings in order;
    // a node with `clip` limits its subtree to its rect.
    void DrawTree(const Node& root);
    // Draws a subtree as it will look once its root is shown, hidden as that root may be now.
    void DrawShown(const Node& node);

    // Limits what follows to a rect (within the clip already set), until the matching pop.
    virtual void PushClip(Rect rect) = 0;
    virtual void PopClip() = 0;

private:
    void DrawNode(const Node& node);
};

}  // namespace eng
