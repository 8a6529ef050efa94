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
