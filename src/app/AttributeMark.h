#pragma once

#include <string>

#include "engine/Math.h"

namespace eng {
class Renderer;
}  // namespace eng

// The shape that tells an attribute apart for players who cannot tell its colour (fire a
// triangle, water a circle, tree a diamond, light a star, darkness a square). The player turns
// the marks on in the help overlay; the choice is kept in the preferences store beside the
// window's settings, never in the save record. Off, nothing of them is drawn.
class AttributeMark {
public:
    static constexpr int kAttributes = 5;
    static constexpr const char* kPrefsKey = "Window.attributeMarks";

    static bool Shown();
    static void SetShown(bool shown);
    // The mark's picture; empty for a number that is no attribute.
    static std::string PicturePath(int attribute);
    // Draws an attribute's mark into a world rect, while the marks are shown.
    static void Draw(eng::Renderer& renderer, int attribute, eng::Rect at, float alpha);
};
