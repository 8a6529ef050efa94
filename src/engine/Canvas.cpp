#include "engine/Canvas.h"

#include "engine/App.h"

namespace eng {

Canvas::Canvas(std::string name) : Node(std::move(name)) {
    if (!App::Exists()) return;
    reference = App::Get().Game().referenceSize;
    size = reference;
    Fit();
}

void Canvas::Fit() {
    Vec2 screen = App::Get().system.ScreenSize();
    float s = reference.x > 0 ? screen.x / reference.x : 1.0f;
    scale = {s, s};
    position = screen * 0.5f;
    // The visible area in layout units: the reference width, and as much height as fits.
    size = {reference.x, s > 0 ? screen.y / s : reference.y};
}

}  // namespace eng
