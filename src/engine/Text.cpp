#include "engine/Text.h"

namespace eng {

void Text::Draw(Renderer& renderer) const {
    if (text.empty()) return;
    float a = WorldAlpha();
    if (color.a * a <= 0) return;
    float s = WorldScale().x;
    TextDraw draw;
    draw.box = WorldRect();
    draw.fontSize = fontSize * s;
    draw.color = color.WithAlpha(color.a * a);
    draw.align = align;
    draw.valign = valign;
    draw.wrap = wrap;
    draw.outline = outline * s;
    draw.outlineColor = outlineColor.WithAlpha(outlineColor.a * a);
    if (fitWidth && !wrap) {
        const float width = renderer.MeasureText(text, draw.fontSize, 0).x + 2 * draw.outline;
        if (width > draw.box.w && width > 0) {
            const float shrink = draw.box.w / width;
            draw.fontSize *= shrink;
            draw.outline *= shrink;
        }
    }
    renderer.DrawText(text, draw);
}

}  // namespace eng
