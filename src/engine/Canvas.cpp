#include "engine/Canvas.h"

#include <algorithm>

#include "engine/App.h"

namespace eng {

Canvas::Canvas(std::string name) : Node(std::move(name)) {
    if (!App::Exists()) return;
    reference = App::Get().Game().referenceSize;
    size = reference;
    Fit();
}

void Canvas::Fit() {
    const SystemInfo& system = App::Get().system;
    const Vec2 area = system.CanvasArea();
    const bool reserved = system.ReservedBottom() > 0;
    float s = reference.x > 0 ? area.x / reference.x : 1.0f;
    // With a strip kept at the bottom, the whole reference must fit above it, or the lowest
    // buttons would lie under the strip.
    if (reserved && reference.y > 0) s = std::min(s, area.y / reference.y);
    scale = {s, s};
    position = area * 0.5f;
    // The visible area in layout units: the reference width (more when the height limits the
    // scale), and as much height as fits.
    size = {reserved && s > 0 ? area.x / s : reference.x, s > 0 ? area.y / s : reference.y};
}

Vec2 Canvas::Extra() const {
    constexpr float kNoRoom = 1;
    auto room = [](float visible, float reference) { return visible - reference >= kNoRoom ? visible - reference : 0; };
    return {room(size.x, reference.x), room(size.y, reference.y)};
}

const Canvas* Canvas::Of(const Node& node) {
    for (const Node* n = node.Parent(); n; n = n->Parent()) {
        if (const auto* canvas = dynamic_cast<const Canvas*>(n)) return canvas;
    }
    return nullptr;
}

}  // namespace eng
