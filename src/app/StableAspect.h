#pragma once

#include <string>

#include "engine/Math.h"
#include "engine/Node.h"

namespace eng {
class Canvas;
}

// How a view of the design is fitted to a screen: the half-height of the view in world units
// and whether the view spans the whole screen.
struct AspectFit {
    float orthographicSize = 0;
    bool fullViewport = false;
};

// Keeps the design's aspect on any screen: a screen wider than the design shows the full design
// height (and more at the sides), a taller one the full design width (and more above and below).
// Our screens have no camera; the fit is applied to the root canvas instead, whose scale is the
// design-to-pixel ratio the camera's view would give.
class StableAspect : public eng::Node {
public:
    explicit StableAspect(std::string name = "StableAspect") : eng::Node(std::move(name)) {}

    eng::Ref<eng::Canvas> cam;  // the parent canvas when not set
    float width = 1242;
    float height = 2208;
    float pixelPerUnit = 300;

    static AspectFit Compute(eng::Vec2 screenPixels, float width, float height, float pixelPerUnit);
    // Pixels per design pixel for a fit: the screen height over the design height in view.
    static float CanvasScale(const AspectFit& fit, eng::Vec2 screenPixels, float pixelPerUnit);

    void Apply();
    void Start() override { Apply(); }
    // The canvas refits itself every frame, and children update after their parent.
    void Update() override { Apply(); }
};
