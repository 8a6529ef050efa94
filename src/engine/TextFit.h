#pragma once

#include <functional>
#include <string_view>

#include "engine/Math.h"

namespace eng {

// Size of a text laid out at a font size and wrapped at a width (0: only at newlines), as it
// would be drawn.
using MeasureBlock = std::function<Vec2(std::string_view utf8, float fontSize, float wrapWidth)>;

// What a label asks of its box, in one unit (world pixels when drawing).
struct TextBox {
    Vec2 size;
    float fontSize = 0;
    float minFontSize = 0;  // 0: three fifths of the font size
    float outline = 0;
    bool wrap = false;
    bool shrink = false;

    bool operator==(const TextBox&) const = default;
};

// How a text is drawn in its box.
struct TextFit {
    float fontSize = 0;
    float outline = 0;
    bool wrap = false;
    bool fits = true;  // false: some of it runs out of the box even at the smallest size allowed

    bool operator==(const TextFit&) const = default;
};

// Shrink to fit: a text too big for its box is drawn smaller, down to the box's minimum size;
// a single line that still does not fit then wraps, at the largest size whose lines fit. When
// even that fails a single line is drawn as small as it must be, and reported as not fitting.
TextFit FitText(std::string_view utf8, const TextBox& box, const MeasureBlock& measure);

}  // namespace eng
