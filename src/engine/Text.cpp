/*
 * Scales a label's layout sizes to world pixels, fits the text when shrinkToFit is set and passes
 * the result to the renderer. Fitted reuses its last answer while the text and the box stay equal.
 */
#include "engine/Text.h"

namespace eng {

TextBox Text::WorldBox() const {
    const float s = WorldScale().x;
    const Rect rect = WorldRect();
    return {{rect.w, rect.h}, fontSize * s, minFontSize * s, outline * s, wrap, shrinkToFit};
}

TextFit Text::Fitted(const MeasureBlock& measure) const {
    const TextBox box = WorldBox();
    // The measure callback is not compared, so callers must measure alike to share this result.
    if (memo_.box == box && memo_.text == text) return memo_.fit;
    memo_ = {text, box, FitText(text, box, measure)};
    return memo_.fit;
}

void Text::Draw(Renderer& renderer) const {
    if (text.empty()) return;
    float a = WorldAlpha();
    // Leaves before fitting, so invisible labels cost no measuring.
    if (color.a * a <= 0) return;
    TextFit fit{fontSize * WorldScale().x, outline * WorldScale().x, wrap, true};
    if (shrinkToFit) {
        fit = Fitted([&](std::string_view s, float size, float width) { return renderer.MeasureText(s, size, width); });
    }
    TextDraw draw;
    draw.box = WorldRect();
    draw.fontSize = fit.fontSize;
    draw.color = color.WithAlpha(color.a * a);
    draw.align = align;
    draw.valign = valign;
    draw.wrap = fit.wrap;
    draw.outline = fit.outline;
    draw.outlineColor = outlineColor.WithAlpha(outlineColor.a * a);
    renderer.DrawText(text, draw);
}

}  // namespace eng
