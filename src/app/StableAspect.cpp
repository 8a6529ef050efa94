/*
 * Computes how much of the design a screen shows and turns that into the scale, centre and size of
 * the root canvas, skipping any zero or negative measure.
 */
#include "app/StableAspect.h"

#include "engine/App.h"
#include "engine/Canvas.h"

AspectFit StableAspect::Compute(eng::Vec2 screenPixels, float width, float height, float pixelPerUnit) {
    AspectFit fit;
    const float s = screenPixels.y / screenPixels.x;
    const float d = height / width;
    fit.orthographicSize = height * 0.5f / pixelPerUnit;
    // A 1920x1080 screen is wider than the design and keeps the full height, so the scale is
    // 1080/2208 = 0.49. At 1000x2000 the view grows from 3.68 to 4.14, giving 1000/1242 = 0.81.
    if (d > s) return fit;
    fit.orthographicSize *= s / d;
    fit.fullViewport = true;
    return fit;
}

float StableAspect::CanvasScale(const AspectFit& fit, eng::Vec2 screenPixels, float pixelPerUnit) {
    return screenPixels.y / (2 * fit.orthographicSize * pixelPerUnit);
}

void StableAspect::Apply() {
    eng::Canvas* canvas = cam ? cam.get() : dynamic_cast<eng::Canvas*>(Parent());
    if (!canvas || width <= 0 || height <= 0 || pixelPerUnit <= 0) return;
    // The canvas keeps clear of a strip reserved at the bottom (a banner).
    const eng::Vec2 screen = eng::App::Get().system.CanvasArea();
    if (screen.x <= 0 || screen.y <= 0) return;
    const float s = CanvasScale(Compute(screen, width, height, pixelPerUnit), screen, pixelPerUnit);
    canvas->scale = {s, s};
    canvas->position = screen * 0.5f;
    canvas->size = screen / s;
}
