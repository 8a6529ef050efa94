#include "engine/TextFit.h"

#include <algorithm>

namespace eng {

namespace {

// A text with no minimum of its own shrinks at most to this share of its size.
constexpr float kDefaultMinShare = 0.6f;
// Sizes tried between the largest and the smallest, halving the gap each time.
constexpr int kSearchSteps = 7;
// Rounding of the measured sizes.
constexpr float kSlack = 0.5f;

class Fitter {
public:
    Fitter(std::string_view text, const TextBox& box, const MeasureBlock& measure)
        : text_(text), box_(box), measure_(measure) {}

    TextFit Fit() const {
        if (Fits(box_.fontSize, box_.wrap) || !box_.shrink || !(box_.fontSize > 0)) {
            return At(box_.fontSize, box_.wrap, Fits(box_.fontSize, box_.wrap));
        }
        if (box_.wrap) return Wrapped(Floor(), box_.fontSize);
        const float line = LargestLine();
        if (line >= Floor()) return At(line, false, true);
        const TextFit wrapped = Wrapped(Floor(), box_.fontSize);
        // Nothing fits: the whole line, however small, loses nothing.
        return wrapped.fits ? wrapped : At(line, false, false);
    }

private:
    TextFit At(float size, bool wrap, bool fits) const {
        return {size, box_.fontSize > 0 ? box_.outline * size / box_.fontSize : 0, wrap, fits};
    }

    float Floor() const {
        return box_.minFontSize > 0 ? std::min(box_.minFontSize, box_.fontSize) : box_.fontSize * kDefaultMinShare;
    }

    // The outline counts, except along wrapped lines: they are laid out over the whole width
    // as the renderer draws them, the outline spilling a little. A line counts as tall as its
    // font size, not its font's full line height, whose room above and below glyphs seldom use.
    Vec2 Needs(float size, bool wrap) const {
        const float outline = At(size, wrap, true).outline;
        const Vec2 text = measure_(text_, size, wrap ? box_.size.x : 0);
        const float unusedRoom = std::max(0.0f, measure_(" ", size, 0).y - size);
        return {text.x + (wrap ? 0 : 2 * outline), std::max(0.0f, text.y - unusedRoom) + 2 * outline};
    }

    bool Fits(float size, bool wrap) const {
        const Vec2 needs = Needs(size, wrap);
        return needs.x <= box_.size.x + kSlack && needs.y <= box_.size.y + kSlack;
    }

    // The largest size at which the text fits on one line (text shrinks in proportion).
    float LargestLine() const {
        const Vec2 needs = Needs(box_.fontSize, false);
        float size = box_.fontSize;
        if (needs.x > 0 && needs.y > 0) size *= std::min(box_.size.x / needs.x, box_.size.y / needs.y);
        // Font sizes come in steps, so a proportional guess may still be a little too big.
        for (int i = 0; i < kSearchSteps && size > 1 && !Fits(size, false); ++i) size *= 0.96f;
        return std::max(size, 1.0f);
    }

    TextFit Wrapped(float smallest, float largest) const {
        if (Fits(largest, true)) return At(largest, true, true);
        if (!Fits(smallest, true)) return At(smallest, true, false);
        for (int i = 0; i < kSearchSteps; ++i) {
            const float middle = (smallest + largest) / 2;
            (Fits(middle, true) ? smallest : largest) = middle;
        }
        return At(smallest, true, true);
    }

    std::string_view text_;
    const TextBox& box_;
    const MeasureBlock& measure_;
};

}  // namespace

TextFit FitText(std::string_view utf8, const TextBox& box, const MeasureBlock& measure) {
    return Fitter(utf8, box, measure).Fit();
}

}  // namespace eng
